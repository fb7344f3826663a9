#include "Fonts.h"

#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/fontutil.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <set>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

const char* const CONFIG_FILE = "./fontconfig.json";

// The role table: context value in the configuration file, base font, size
// for the element styles normal and small, size for xsmall (0: the same).
enum class Base { normal, underlined, light, bold, mono };
struct Role {
    FontName name;
    const char* context;
    Base base;
    int size;
    int xsmall;
};
const Role ROLES[] = {
    {MAIN_FONT, "MAIN_FONT", Base::bold, 12, 10},
    {MANAGER_HEADLINE_FONT, "MANAGER_HEADLINE_FONT", Base::bold, 12, 10},
    {BUTTON_FONT, "BUTTON_FONT", Base::normal, 11, 10},
    {CAPTION_FONT, "CAPTION_FONT", Base::normal, 10, 9},
    {DISTRIBUTION_AREA_FONT, "DISTRIBUTION_AREA_FONT", Base::normal, 11, 0},
    {DIALOG_HEADLINE_FONT, "DIALOG_HEADLINE_FONT", Base::normal, 12, 0},
    {EDITOR_PARAGRAPH_FONT, "EDITOR_PARAGRAPH_FONT", Base::light, 9, 0},
    {EDITOR_STANDARD_FONT, "EDITOR_STANDARD_FONT", Base::normal, 9, 0},
    {EDITOR_MONO_FONT, "EDITOR_MONO_FONT", Base::mono, 9, 0},
    {ENTITY_FONT, "ENTITY_FONT", Base::normal, 11, 10},
    {VARNOLITH, "VARNOLITH", Base::bold, 22, 0},
    {FILTER_MAIN_FONT, "FILTER_MAIN_FONT", Base::bold, 11, 10},
    {FILTER_NORMAL_FONT, "FILTER_NORMAL_FONT", Base::normal, 11, 10},
    {LINUX_SCALE_SUPPORT_FONT, "LINUX_SCALE_SUPPORT_FONT", Base::normal, 11, 0},
    {NEWS_HEADLINE_FONT, "NEWS_HEADLINE_FONT", Base::normal, 14, 0},
    {NEWS_SUB_HEADLINE_FONT, "NEWS_SUB_HEADLINE_FONT", Base::normal, 12, 0},
    {SOURCE_FONT, "SOURCE_FONT", Base::normal, 7, 0},
    {STATUS_FONT, "STATUS_FONT", Base::normal, 8, 7},
    {TABLE_CELL_FONT, "", Base::normal, 10, 9},
    {TEXT_FONT_NORMAL, "TEXT_FONT_NORMAL", Base::normal, 11, 0},
    {TEXT_FONT_BOLD, "TEXT_FONT_BOLD", Base::bold, 11, 0},
    {TEXT_FONT_UNDERLINE, "TEXT_FONT_UNDERLINE", Base::underlined, 11, 0},
    {WIDGET_FONT, "WIDGET_FONT", Base::normal, 11, 10},
    {WIDGET_FONT_DETAILS, "WIDGET_FONT_DETAILS", Base::normal, 9, 8},
};

wxFont makeBaseFont(wxFontFamily family, int weight, bool underlined) {
    wxFont font(1, family, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, underlined, wxEmptyString, wxFONTENCODING_DEFAULT);
    font.SetNumericWeight(weight);
    return font;
}

// The string value of a member; null when absent or not a string.
const char* stringMember(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    return json_is_string(value) ? json_string_value(value) : nullptr;
}

int weightOf(const wxString& word) {
    if (word == "normal") return 400;
    if (word == "light") return 300;
    if (word == "bold") return 700;
    if (word == "extrabold") return 800;
    return 700;
}

// Sets the face name whether or not the toolkit knows it. A face the toolkit
// cannot find must not make the font unusable: on GTK a refused face name
// leaves an invalid font, so the name goes into the font's description
// directly and the font falls back as for any missing face.
bool applyFaceName(wxFont& font, const wxString& face) {
    wxFont trial(font);
    if (trial.SetFaceName(face) && trial.IsOk()) {
        font = trial;
        return true;
    }
    wxNativeFontInfo info(*font.GetNativeFontInfo());
    info.SetFaceName(face);
    font = wxFont(info);
    return false;
}

// wxGTK 3.2 hands every added font file to one font configuration but tells
// the text layout library only the first time that it changed, so the faces
// of later files stay unknown. Tell it after every file. The two calls are
// looked up at run time: the library is loaded with the toolkit, its headers
// are not needed.
void refreshPrivateFonts() {
#ifdef __WXGTK__
    using GetFontMap = void* (*)();
    using ConfigChanged = void (*)(void*);
    static const auto getFontMap = reinterpret_cast<GetFontMap>(dlsym(RTLD_DEFAULT, "pango_cairo_font_map_get_default"));
    static const auto configChanged = reinterpret_cast<ConfigChanged>(dlsym(RTLD_DEFAULT, "pango_fc_font_map_config_changed"));
    if (getFontMap && configChanged)
        if (void* fontMap = getFontMap()) configChanged(fontMap);
#endif
    wxFontEnumerator::InvalidateCache();
}

std::set<wxString> faceNames() {
    const wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    return std::set<wxString>(faces.begin(), faces.end());
}

}  // namespace

Fonts* Fonts::getInstance() {
    static Fonts* instance = new Fonts(CONFIG_FILE);
    return instance;
}

wxFont* Fonts::getFont(const FontName& name) { return getInstance()->lookup(name); }

wxString Fonts::contextOf(FontName name) {
    for (const Role& role : ROLES)
        if (role.name == name) return role.context;
    return wxString();
}

Fonts::Fonts(const wxString& configFile) {
    json_t* root = nullptr;
    if (wxFileName::Exists(configFile)) {
        root = loadJSONFontConfig(configFile);
        if (root) readFontsFromJSON(root);
    }
    createDefinitions();
    enableElementStyleAutoUpdate(true);
    if (root) {
        readFontAttributesFromJSON(root);
        json_decref(root);
    }
}

Fonts::~Fonts() = default;

void Fonts::createDefinitions() {
    const wxFont normal = makeBaseFont(wxFONTFAMILY_SWISS, 400, false);
    const wxFont underlined = makeBaseFont(wxFONTFAMILY_SWISS, 400, true);
    const wxFont light = makeBaseFont(wxFONTFAMILY_SWISS, 300, false);
    const wxFont bold = makeBaseFont(wxFONTFAMILY_SWISS, 700, false);
    const wxFont mono = makeBaseFont(wxFONTFAMILY_TELETYPE, 400, false);
    for (const Role& role : ROLES) {
        BaseSize<int> size(role.size);
        if (role.xsmall) size.xsmall(role.xsmall);
        const wxFont* base = &normal;
        switch (role.base) {
            case Base::normal: base = &normal; break;
            case Base::underlined: base = &underlined; break;
            case Base::light: base = &light; break;
            case Base::bold: base = &bold; break;
            case Base::mono: base = &mono; break;
        }
        addFont(role.name, wxFontBaseSize(size, *base));
    }
}

wxFont* Fonts::lookup(const FontName& name) const {
    auto it = currentFonts.find(name);
    return it == currentFonts.end() ? nullptr : it->second.get();
}

wxFontBaseSize Fonts::getFontBase(const FontName& name) const {
    auto it = definitions.find(name);
    return it == definitions.end() ? wxFontBaseSize() : it->second;
}

void Fonts::addFont(const FontName& name, const wxFontBaseSize& definition) {
    definitions[name] = definition;
    wxFont font(definition.getBaseFont());
    font.SetPointSize(definition.getBaseSize().get(elementStyle));
    // A role that has a font object keeps it, so that pointers stay valid.
    auto& current = currentFonts[name];
    if (current)
        *current = font;
    else
        current = std::make_unique<wxFont>(font);
}

void Fonts::addWindow(wxWindow* window, const FontName& name) {
    wxFont* font = lookup(name);
    if (!window || !font) return;
    window->SetFont(*font);
    if (definitions[name].getBaseSize().isStyled())
        windows[window] = name;
    else
        windows.erase(window);  // an earlier role no longer applies
}

void Fonts::removeWindow(wxWindow* window) { windows.erase(window); }

void Fonts::onElementStyleChange(const ElementStyleEvent& event) {
    for (auto& [name, font] : currentFonts)
        font->SetPointSize(definitions[name].getBaseSize().get(event.getElementStyle()));
    for (const auto& [window, name] : windows) window->SetFont(*currentFonts[name]);
}

json_t* Fonts::loadJSONFontConfig(const wxString& path) {
    json_error_t error;
    json_t* root = json_load_file(path.utf8_str(), 0, &error);
    if (!root) {
        std::printf("%d %d\t%s\n", error.line, error.column, error.text);
        std::fflush(stdout);
    }
    return root;
}

void Fonts::readFontsFromJSON(json_t* root) {
    json_t* files = json_object_get(root, "Fonts");
    if (!files) return;
    if (json_is_array(files)) {
        std::size_t index;
        json_t* entry;
        json_array_foreach(files, index, entry) {
            if (const char* file = stringMember(entry, "File")) setExternalFont(wxString::FromUTF8(file));
        }
    }
    for (const wxString& face : faceNames()) {
        std::printf("Font: %s\n", static_cast<const char*>(face.utf8_str()));
        wxLogMessage("Font: %s", face);
    }
    std::fflush(stdout);
}

void Fonts::setExternalFont(const wxString& path) {
    const wxScopedCharBuffer shown = path.utf8_str();
    std::printf("try to read %s\n", shown.data());
    // Only a regular file is handed on: given a folder, the font
    // configuration scans it with all its subfolders, which can take minutes.
    if (!wxFileName::FileExists(path)) {
        if (wxFileName::Exists(path)) std::printf("Not a font file: %s\n", shown.data());
    } else {
        const std::set<wxString> before = faceNames();
        const bool added = wxFont::AddPrivateFont(path);
        if (added) refreshPrivateFonts();
        std::printf("Font added %s: %d\n", shown.data(), added ? 1 : 0);
        for (const wxString& face : faceNames())
            if (before.count(face) == 0) std::printf("NEW FONT FOUND %s\n", static_cast<const char*>(face.utf8_str()));
    }
    std::fflush(stdout);
}

void Fonts::readFontAttributesFromJSON(json_t* root) {
    json_t* entries = json_object_get(root, "Fontattributes");
    if (!json_is_array(entries)) return;
    std::size_t index;
    json_t* entry;
    json_array_foreach(entries, index, entry) {
        const char* context = stringMember(entry, "Context");
        if (!context || !*context) continue;
        FontName name{};
        bool found = false;
        for (const Role& role : ROLES)
            if (*role.context && std::string(context) == role.context) {
                name = role.name;
                found = true;
            }
        if (!found) continue;

        wxFontBaseSize& definition = definitions[name];
        wxFont& current = *currentFonts[name];
        wxFont copy(definition.getBaseFont());

        if (const char* face = stringMember(entry, "Font")) {
            const wxString faceName = wxString::FromUTF8(face);
            if (!applyFaceName(copy, faceName)) {
                std::printf("Unknown font: %s\n", face);
                std::fflush(stdout);
                wxLogMessage("Unknown font: %s", faceName);
            }
            applyFaceName(current, faceName);
        }
        bool sized = false;
        if (json_t* size = json_object_get(entry, "Size")) {
            // A size that is not a positive whole number would give an
            // unreadable font: it is reported and left out.
            const json_int_t points = json_integer_value(size);
            if (points > 0 && points <= 1000) {
                copy.SetPointSize(static_cast<int>(points));
                current.SetPointSize(static_cast<int>(points));
                sized = true;
            } else {
                std::printf("Invalid font size for %s\n", context);
                std::fflush(stdout);
                wxLogMessage("Invalid font size for %s", context);
            }
        }
        if (const char* weight = stringMember(entry, "Weight")) {
            const int value = weightOf(wxString::FromUTF8(weight));
            copy.SetNumericWeight(value);
            current.SetNumericWeight(value);
        }
        if (const char* style = stringMember(entry, "Style")) {
            const wxFontStyle value = std::string(style) == "italic" ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
            copy.SetStyle(value);
            current.SetStyle(value);
        }
        definition.setBaseFont(copy);
        if (sized) definition.setBaseSize(BaseSize<int>(copy.GetPointSize()));
    }
}
