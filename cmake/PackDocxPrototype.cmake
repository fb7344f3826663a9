# Packs the readable sources of the DOCX prototype (resources/docx-prototype)
# into one ZIP package at OUT. Run with the sources' folder as the working
# directory so that the entries carry their paths inside the package.
set(entries
  docProps/app.xml
  docProps/core.xml
  word/document.xml
  word/fontTable.xml
  word/numbering.xml
  word/settings.xml
  word/styles.xml
  word/webSettings.xml
  word/_rels/document.xml.rels
  [Content_Types].xml
  _rels/.rels)
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(ARCHIVE_CREATE OUTPUT ${OUT}.tmp PATHS ${entries} FORMAT zip MTIME 0)
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
