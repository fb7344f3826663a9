# Third-party libraries, all from Debian 12 packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base adv html xml media)
include(${wxWidgets_USE_FILE})

find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system thread regex iostreams log)
find_package(ICU REQUIRED COMPONENTS uc i18n data)

pkg_check_modules(XERCES REQUIRED IMPORTED_TARGET xerces-c)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# The toolkit's own styling of its native text entries (gui/VnTextCtrl).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The display's input extension: key presses and releases of every window
# (gui/HeldKey).
pkg_check_modules(XI REQUIRED IMPORTED_TARGET xi x11)
find_package(Poco REQUIRED COMPONENTS Foundation Zip Util XML Net)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

add_library(vn_deps INTERFACE)
target_link_libraries(vn_deps INTERFACE
  ${wxWidgets_LIBRARIES}
  Boost::filesystem Boost::system Boost::thread Boost::regex Boost::iostreams Boost::log
  ICU::uc ICU::i18n ICU::data
  PkgConfig::XERCES PkgConfig::TINYXML2 PkgConfig::JANSSON PkgConfig::XLSXWRITER PkgConfig::RSVG
  Poco::Foundation Poco::Zip Poco::Util Poco::XML Poco::Net OpenSSL::Crypto ZLIB::ZLIB
  Threads::Threads)
target_compile_definitions(vn_deps INTERFACE
  BOOST_BIND_GLOBAL_PLACEHOLDERS BOOST_ALLOW_DEPRECATED_HEADERS BOOST_LOG_DYN_LINK)
