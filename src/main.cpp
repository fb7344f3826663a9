// Process entry: hands control to the toolkit, which creates the application
// object and runs its start-up.
#include <wx/strconv.h>

#include <string>
#include <vector>

#include "Main.h"
#include "utils/FileUtils.h"

wxIMPLEMENT_APP_NO_MAIN(Varnolith);

int main(int argc, char** argv) {
    FileUtils::useUtf8Characters();
    // The arguments (file names among them) are decoded as UTF-8 here; left
    // to the toolkit they would be read in the environment's encoding, which
    // may be plain ASCII. Bytes that are no UTF-8 still name their file.
    wxConvBrokenFileNames utf8("UTF-8");
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i) {
        const wxWCharBuffer wide = utf8.cMB2WC(argv[i]);
        arguments.emplace_back(wide.data() ? wide.data() : L"");
    }
    std::vector<wchar_t*> pointers;
    for (std::wstring& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return wxEntry(argc, pointers.data());
}
