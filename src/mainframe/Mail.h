#pragma once
// A mail to the maker's support mailbox, handed to the desktop as a
// "mailto:" link so the user's mail program opens it filled in. Nothing is
// sent by the program itself. Subject and body are percent-encoded as they
// are added, so the link is a plain concatenation.
#include <wx/string.h>

class Mail {
public:
    explicit Mail(const wxString& subject);
    virtual ~Mail() = default;

    // UTF-8, then every byte outside the unreserved characters and the
    // harmless printable ones as %XX; "&+#?=" are always encoded.
    static wxString encode(const wxString& text);
    void add(const wxString& text);
    void addNewLine();
    // A line feed first unless the body is empty, then the text.
    void addLine(const wxString& text);
    wxString createMailToString() const;
    // Opens the link through the URL launcher; true when handed over.
    bool launchMailClient() const;

    // Composes the support mail and launches it.
    static bool createSupportMail();

    const wxString& getRecipient() const { return recipient; }
    const wxString& getSubject() const { return subject; }
    const wxString& getBody() const { return body; }

private:
    wxString recipient;
    wxString subject;
    wxString body;
};
