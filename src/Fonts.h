#pragma once
// The fonts of the interface by role. Every widget and painted element asks
// for a font by its role, never by face or size. Each role has a definition
// (base font and a point size per element style) and one current font object
// sized for the element style in force; the objects live for the whole run,
// so the pointers handed out stay valid and follow size changes.
//
// An optional "./fontconfig.json" adds font files to the process ("Fonts")
// and overrides face, size, style and weight per role ("Fontattributes").
#include <wx/font.h>
#include <wx/string.h>

#include <jansson.h>

#include <map>
#include <memory>

#include "gui/ElementStyleAwareness.h"
#include "wxFontBaseSize.h"

class wxWindow;

enum FontName {
    MAIN_FONT = 1,
    MANAGER_HEADLINE_FONT = 2,
    BUTTON_FONT = 3,
    CAPTION_FONT = 4,
    DISTRIBUTION_AREA_FONT = 5,
    DIALOG_HEADLINE_FONT = 6,
    EDITOR_PARAGRAPH_FONT = 7,
    EDITOR_STANDARD_FONT = 8,
    EDITOR_MONO_FONT = 9,
    ENTITY_FONT = 10,
    VARNOLITH = 11,
    FILTER_MAIN_FONT = 12,
    FILTER_NORMAL_FONT = 13,
    LINUX_SCALE_SUPPORT_FONT = 14,
    NEWS_HEADLINE_FONT = 15,
    NEWS_SUB_HEADLINE_FONT = 16,
    SOURCE_FONT = 17,
    STATUS_FONT = 18,
    TABLE_CELL_FONT = 19,
    TEXT_FONT_NORMAL = 20,
    TEXT_FONT_BOLD = 21,
    TEXT_FONT_UNDERLINE = 22,
    WIDGET_FONT = 23,
    WIDGET_FONT_DETAILS = 24,
};

class Fonts : public ElementStyleAwareness {
public:
    // The registry, built on the first call from "./fontconfig.json" in the
    // working directory when there is one.
    static Fonts* getInstance();
    // Start-up hook; the registry is built on its first use.
    static void initFonts() {}
    // The current font of the role, owned by the registry.
    static wxFont* getFont(const FontName& name);

    // The program uses getInstance(); a registry of its own, built from the
    // given configuration file, serves tests.
    explicit Fonts(const wxString& configFile);
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    wxFont* lookup(const FontName& name) const;
    // A copy of the role's definition.
    wxFontBaseSize getFontBase(const FontName& name) const;
    // Stores the definition and makes the role's current font from it.
    void addFont(const FontName& name, const wxFontBaseSize& definition);
    // Sets the role's font on the window; a window of a role whose size
    // depends on the element style gets the resized font again after every
    // change of the style.
    void addWindow(wxWindow* window, const FontName& name);
    void removeWindow(wxWindow* window);

    void onElementStyleChange(const ElementStyleEvent& event) override;

    // The context value of a role in the configuration file ("" for none).
    static wxString contextOf(FontName name);

private:
    static json_t* loadJSONFontConfig(const wxString& path);
    void readFontsFromJSON(json_t* root);
    void setExternalFont(const wxString& path);
    void readFontAttributesFromJSON(json_t* root);
    void createDefinitions();

    std::map<FontName, wxFontBaseSize> definitions;
    std::map<FontName, std::unique_ptr<wxFont>> currentFonts;
    std::map<wxWindow*, FontName> windows;
};
