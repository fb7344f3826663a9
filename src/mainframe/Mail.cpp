/*
 * Builds a "mailto:" link from text that is percent-encoded piece by piece and passes it to the
 * URL launcher. Subject and body hold encoded text from the moment they are stored, so
 * createMailToString joins them as they are, while the recipient is kept plain and encoded there.
 * The support mail is filled from top to bottom and launched in the same call.
 */
#include "mainframe/Mail.h"

#include "Constants.h"
#include "DeploymentSettings.h"
#include "PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "mainframe/OsInfo.h"
#include "utils/UrlLauncher.h"

namespace {

wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

bool keptAsIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if (c == '-' || c == '_' || c == '.' || c == '~') return true;
    if (c < '!' || c > '~') return false;
    // Of the other printable characters a few pass, such as '@' and ':', so a mail address stays
    // readable. '&' and '#' must be listed: unencoded inside a subject or body they would end the
    // field early.
    static const std::string alwaysEncoded = "%<>{}|\\\"^`!*'()$,[]&+#?=";
    return alwaysEncoded.find(static_cast<char>(c)) == std::string::npos;
}

}  // namespace

Mail::Mail(const wxString& subjectText)
    : recipient(vn::deployment::value("DEPLOY_SUPPORT_MAIL")), subject(encode(subjectText)) {}

wxString Mail::encode(const wxString& textToEncode) {
    // Surrogate halves and values past the last code point have no UTF-8
    // form; such a text encodes as nothing.
    for (const wxUniChar c : textToEncode) {
        const wxUint32 code = c.GetValue();
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return wxString();
    }
    const wxScopedCharBuffer utf8 = textToEncode.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        // Works on the bytes of the UTF-8 form: "é" is C3 A9 and becomes "%C3%A9", a blank becomes
        // "%20".
        if (keptAsIs(c))
            encoded += static_cast<char>(c);
        else
            encoded += wxString::Format("%%%02X", c);
    }
    return encoded;
}

void Mail::add(const wxString& textToAdd) { body += encode(textToAdd); }

void Mail::addNewLine() { body += encode("\n"); }

void Mail::addLine(const wxString& line) {
    // With a body already there, addNewLine followed by addLine gives two line feeds, and so one
    // blank line between paragraphs.
    if (!body.empty()) addNewLine();
    add(line);
}

wxString Mail::createMailToString() const {
    wxString link = "mailto:" + encode(recipient);
    bool first = true;
    if (!subject.empty()) {
        link += "?subject=" + subject;
        first = false;
    }
    if (!body.empty()) link += (first ? "?body=" : "&body=") + body;
    return link;
}

bool Mail::launchMailClient() const { return UrlLauncher::launch(createMailToString(), 0); }

bool Mail::createSupportMail() {
    Mail mail(text("SUPPORT_MAIL_SUBJECT"));
    mail.addLine(text("SUPPORT_MAIL_SALUTATION"));
    mail.addNewLine();
    mail.addLine(text("SUPPORT_MAIL_REQUEST"));
    mail.addNewLine();
    mail.addNewLine();
    mail.addLine(text("SUPPORT_MAIL_INFORMATION"));
    mail.addNewLine();
    mail.addLine("varnolith " + APPLICATION_VERSION);

    int codes = 0, texts = 0, comments = 0, codings = 0;
    // Without an active project the four counts stay 0 and their lines are still written.
    if (const boost::shared_ptr<Project> project = Project::getActiveProject()) {
        const auto allCodes = project->getCodes();
        codes = static_cast<int>(allCodes.size());
        texts = static_cast<int>(DocumentRegistry::getAllTexts(project).size());
        comments = PassageRegistry::getCommentCount(project);
        for (const auto& code : allCodes) codings += static_cast<int>(PassageRegistry::getCodings(code).size());
    }
    mail.addLine(wxString::Format("Codes: %i", codes));
    mail.addLine(wxString::Format("Texts: %i", texts));
    mail.addLine(wxString::Format("Comments: %i", comments));
    mail.addLine(wxString::Format("Codings: %i", codings));

    const OsInfo& os = OsInfo::getInstance();
    mail.addLine(wxString::Format("Operating system: %s %i", os.getDistributionReadable(), os.getVersion()));
    // Uses add, not addLine, so that the minor version joins the line just written: 22 and 4 give
    // "22.4". A minor version of -1 is left out.
    if (os.getMinorVersion() != -1) mail.add(wxString::Format(".%i", os.getMinorVersion()));

    const EnvironmentInfo& environment = EnvironmentInfo::getInstance();
    mail.addLine("Execution directory: " + environment.getExecDirectory());
    mail.addLine("Preference directory: " + environment.getPreferenceDirectory().GetPath(wxPATH_GET_VOLUME));
    return mail.launchMailClient();
}
