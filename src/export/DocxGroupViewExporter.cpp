/*
 * Writes the group's name and memo and then a heading and memo for each member that can be
 * reached, all into one builder that doExport renews first and writes out last.
 */
#include "export/DocxGroupViewExporter.h"

#include "data/Group.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "export/DocxWriting.h"
#include "utils/Converter.h"

void DocxGroupViewExporter::exportComment(const boost::shared_ptr<Memo>& memo) {
    warnings |= docx::writeMemo(builder, memo, false, true);
}

void DocxGroupViewExporter::exportMemberComments() {
    builder.insertHeading(docx::uiText("TEXT_COMMENTS"), 2);
    for (const auto& weakMember : group->getMember()) {
        // The pointer is null when the member no longer exists or is not a Memoable; such members
        // are skipped before their heading is written.
        const auto member = boost::dynamic_pointer_cast<Memoable>(weakMember.lock());
        if (!member) continue;
        builder.insertHeading(Converter::wstr2str(member->getName()), 3);
        exportComment(member->getMemo());
    }
}

void DocxGroupViewExporter::doExport(const boost::filesystem::path& path) {
    builder = DocxBuilder();
    builder.insertHeading(Converter::wstr2str(group->getName()), 1);
    builder.insertHeading(docx::uiText("GROUP_COMMENT"), 2);
    exportComment(group->getMemo());
    exportMemberComments();
    builder.writeDocx(path);
}
