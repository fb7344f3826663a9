/*
 * Keeps pixel values, spacers, borders and panel sizes in step with one scale factor and the
 * current element style. Each registration stores the unscaled BaseSize beside its target, in a
 * map, a list or the sizer item's user data, and writes a first pixel value. rescale later walks
 * all these stores, recomputes every target from its stored base, never from the previous pixels,
 * and then calls updateSizes. The factor comes from determineScaleFactor, which measures a font
 * through the silent DC once and shares the result with later instances through two static
 * members.
 */
#include "gui/PPISupport.h"

#include <wx/dcclient.h>

#include <cmath>

#include "Fonts.h"

double PPISupport::linuxContentScaleFactor = 1.0;
bool PPISupport::linuxContentScaleFactorDetected = false;

PPISupport::PPISupport()
    : scalableSpacers(std::make_shared<ItemSet>()), scalableBorderItems(std::make_shared<ItemSet>()) {}

// The window has to be stored before the measurement: while this base constructor runs,
// selfAsWindow cannot yet see the derived widget and returns null.
PPISupport::PPISupport(wxWindow* window) : PPISupport() {
    this->window = window;
    determineScaleFactor();
}

PPISupport::~PPISupport() {
    // Sizer items that outlive the component keep the sets alive until they
    // go; the component's registrations end here.
    scalableSpacers->clear();
    scalableBorderItems->clear();
    // The own measuring DC goes only while its window is still there.
    if (silentDcActive && silentDcWindow) delete silentDc;
    silentDc = nullptr;
}

wxWindow* PPISupport::selfAsWindow() { return dynamic_cast<wxWindow*>(this); }

double PPISupport::scaleFromPixelHeight(int pixelHeight) {
    // A height of 27 gives 1.5, then 15 + 0.5 = 15.5, which rounds to 16 and yields 1.6; so even
    // an exact tenth moves up one step. A height of 18 gives exactly 1.0 and skips the rounding.
    double f = pixelHeight / 18.0;
    if (f > 1.0) f = std::round(f * 10 + 0.5) / 10;
    if (f < 1.0) f = 1.0;
    return f;
}

// Reaches only the instances that determine their scale afterwards; one that is already
// initialized keeps the scale it copied.
void PPISupport::setLinuxContentScaleFactor(double factor) {
    linuxContentScaleFactor = factor;
    linuxContentScaleFactorDetected = true;
}

void PPISupport::resetLinuxContentScaleFactor() {
    linuxContentScaleFactor = 1.0;
    linuxContentScaleFactorDetected = false;
}

// Takes the shared factor when there is one and creates no DC in that case. Otherwise it measures
// and publishes the result, so the next instance takes the short way.
void PPISupport::determineScaleFactor() {
    double factor = 1.0;
    if (linuxContentScaleFactorDetected) {
        factor = linuxContentScaleFactor;
    } else {
        activateSilentDC();
        if (silentDc) {
            if (wxFont* font = Fonts::getFont(LINUX_SCALE_SUPPORT_FONT)) silentDc->SetFont(*font);
            factor = scaleFromPixelHeight(silentDc->GetFont().GetPixelSize().GetHeight());
        }
        linuxContentScaleFactor = factor;
        linuxContentScaleFactorDetected = true;
    }
    scale = factor;
    initialized = true;
}

// The window given to the constructor goes before the object's own. This factor is separate from
// the font-based scale and is never multiplied into the conversions here.
double PPISupport::getContentScale() {
    wxWindow* target = window ? window.get() : selfAsWindow();
    const double factor = target ? target->GetContentScaleFactor() : 1.0;
    return factor > 1.0 ? factor : 1.0;
}

void PPISupport::init() {
    if (initialized) return;
    // Asked for explicitly, because determineScaleFactor creates no DC when the shared factor is
    // already known.
    activateSilentDC();
    determineScaleFactor();
}

// Creates the DC at most once. With no window to draw on, the active flag stays false, so a later
// call can try again.
void PPISupport::activateSilentDC() {
    if (silentDcActive) return;
    wxWindow* target = window ? window.get() : selfAsWindow();
    if (!target) return;
    silentDc = new wxClientDC(target);
    silentDcWindow = target;
    silentDcActive = true;
}

// ---- conversions

int PPISupport::basedOn(int value, double factor) {
    // Negative values such as wxDefaultCoord mean "not set" and must come through unchanged; 5 at
    // 1.5 gives 7.5 and becomes 8.
    return value < 0 ? value : static_cast<int>(std::round(value * factor));
}

// Each component is converted by itself: (-1, 20) at 1.5 becomes (-1, 30), so an open width stays
// open.
wxSize PPISupport::basedOn(const wxSize& size, double factor) {
    return wxSize(basedOn(size.x, factor), basedOn(size.y, factor));
}

wxPoint PPISupport::basedOn(const wxPoint& point, double factor) {
    return wxPoint(basedOn(point.x, factor), basedOn(point.y, factor));
}

// Goes through the virtual determineScale rather than the field, so a subclass that overrides the
// factor is respected here as in rescale.
int PPISupport::basedOn(const BaseSize<int>& size) { return basedOn(size.get(elementStyle), determineScale()); }

wxPoint PPISupport::basedOn(const BaseSize<wxPoint>& point) { return basedOn(point.get(elementStyle), determineScale()); }

wxSize PPISupport::basedOn(const BaseSize<wxSize>& size) { return basedOn(size.get(elementStyle), determineScale()); }

// ---- registration

int* PPISupport::addScalableSize(const BaseSize<int>& size) {
    // Each value has its own heap allocation, so its address, which is both the caller's handle
    // and the map key, stays the same when the vector grows.
    ownedInts.push_back(std::make_unique<int>(basedOn(size)));
    int* value = ownedInts.back().get();
    scalableSizes[value] = size;
    updateElementStyleAutoUpdate();
    return value;
}

wxSize* PPISupport::addScalableSize(const BaseSize<wxSize>& size) {
    ownedSizes.push_back(std::make_unique<wxSize>(basedOn(size)));
    wxSize* value = ownedSizes.back().get();
    scalableWxSizes[value] = size;
    updateElementStyleAutoUpdate();
    return value;
}

wxString* PPISupport::addScalableString(const BaseSize<wxString>& text) {
    ownedStrings.push_back(std::make_unique<wxString>(text.get(elementStyle)));
    wxString* value = ownedStrings.back().get();
    scalableStrings[value] = text;
    updateElementStyleAutoUpdate();
    return value;
}

void PPISupport::updateScalableSize(int* value, const BaseSize<int>& size) {
    if (!value) return;
    // Registers a new address or replaces the base of a known one, so pointers handed out by
    // addScalableSize may be passed as well.
    scalableSizes[value] = size;
    *value = basedOn(size);
    updateElementStyleAutoUpdate();
}

void PPISupport::updateScalableSize(wxSize* value, const BaseSize<wxSize>& size) {
    if (!value) return;
    scalableWxSizes[value] = size;
    *value = basedOn(size);
    updateElementStyleAutoUpdate();
}

// If the value is also registered, its stored base stays as it was, and the next rescale
// overwrites what is written here.
void PPISupport::updateScalableSize(int* value, const BaseSize<int>& size, double factor) {
    if (!value) return;
    *value = basedOn(size.get(elementStyle), factor);
    updateElementStyleAutoUpdate();
}

// Strings are only picked by element style; the scale factor plays no part in them.
void PPISupport::updateScalableString(wxString* value, const BaseSize<wxString>& text) {
    if (!value) return;
    scalableStrings[value] = text;
    *value = text.get(elementStyle);
    updateElementStyleAutoUpdate();
}

// An address that was never registered yields a default-constructed BaseSize.
BaseSize<int> PPISupport::getScalableBaseSize(int* value) const {
    auto it = scalableSizes.find(value);
    return it == scalableSizes.end() ? BaseSize<int>() : it->second;
}

wxSizerItem* PPISupport::addScalableSpacer(wxSizer* sizer, const BaseSize<int>& size) {
    if (!sizer) return nullptr;
    wxSizerItem* item = sizer->AddSpacer(basedOn(size));
    addScalableSpacer(sizer, item, size);
    return item;
}

wxSizerItem* PPISupport::insertScalableSpacer(wxSizer* sizer, int index, const BaseSize<int>& size) {
    if (!sizer) return nullptr;
    const int v = basedOn(size);
    // The spacer starts out square, v by v; the next rescale reduces it to one direction. The
    // sizer owns the item once it is inserted.
    auto* item = new wxSizerItem(v, v, 0, 0, 0, nullptr);
    sizer->Insert(static_cast<size_t>(index), item);
    addScalableSpacer(sizer, item, size);
    return item;
}

void PPISupport::addScalableSpacer(wxSizer* sizer, wxSizerItem* item, const BaseSize<int>& size) {
    if (!item) return;
    // Only a box sizer has an orientation to record. For other sizers 0 is stored, which rescale
    // treats as horizontal.
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    auto* data = new BaseSize<int>(size);
    data->addSpacerData(box ? box->GetOrientation() : 0, item, scalableSpacers);
    item->SetUserData(data);  // the previous data leaves its set as it goes
    // Has to follow SetUserData: on a second registration the outgoing data removes the item from
    // the set, and an earlier insert would be undone.
    scalableSpacers->insert(item);
    updateElementStyleAutoUpdate();
}

void PPISupport::updateScalableSpacer(wxSizerItem* item, const BaseSize<int>& size) {
    if (!item || !scalableSpacers->count(item)) return;
    // The orientation must be read before SetUserData below, which destroys the old data. The
    // spacer's pixels are not touched here; they change with the next rescale.
    const auto* old = dynamic_cast<BaseSize<int>*>(item->GetUserData());
    auto* data = new BaseSize<int>(size);
    data->addSpacerData(old ? old->getOrientation() : 0, item, scalableSpacers);
    item->SetUserData(data);
    scalableSpacers->insert(item);
}

void PPISupport::addScalableBorderItem(wxSizerItem* item, const BaseSize<int>& size) {
    if (!item) return;
    item->SetBorder(basedOn(size));
    // A sizer item holds a single user data object, so this replaces whatever data the item
    // carried before.
    auto* data = new BaseSize<int>(size);
    data->addBorderItemData(item, scalableBorderItems);
    item->SetUserData(data);
    scalableBorderItems->insert(item);
    updateElementStyleAutoUpdate();
}

// The user data stays on the item. Rescales pass it over from now on, and the border keeps its
// last width.
void PPISupport::removeScalableBorderItem(wxSizerItem* item) { scalableBorderItems->erase(item); }

void PPISupport::addScalablePanel(wxPanel* panel, const BaseSize<wxSize>& size) {
    if (!panel) return;
    const wxSize scaled = basedOn(size);
    // With wxSIZE_USE_EXISTING a -1 leaves that coordinate or extent as it is, so the position is
    // kept. The minimum size set next makes sizers respect the scaled size too.
    panel->SetSize(-1, -1, scaled.x, scaled.y, wxSIZE_USE_EXISTING);
    panel->SetMinSize(scaled);
    // A panel that is registered again gets its base replaced, so it has one entry in the list.
    auto it = std::find_if(scalablePanels.begin(), scalablePanels.end(),
                           [panel](const auto& entry) { return entry.first.get() == panel; });
    if (it != scalablePanels.end())
        it->second = size;
    else
        scalablePanels.emplace_back(wxWeakRef<wxPanel>(panel), size);
    updateElementStyleAutoUpdate();
}

// Searches the stores one after another and stops at the first styled entry; the assignments
// inside the conditions are intended. Once auto-update is on, the first line makes further calls
// cheap.
void PPISupport::updateElementStyleAutoUpdate() {
    if (isAutoUpdateEnabled()) return;
    bool styled = false;
    for (const auto& entry : scalableSizes)
        if ((styled = entry.second.isStyled())) break;
    if (!styled)
        for (wxSizerItem* item : *scalableSpacers) {
            const auto* data = dynamic_cast<BaseSize<int>*>(item->GetUserData());
            if (data && (styled = data->isStyled())) break;
        }
    if (!styled)
        for (const auto& entry : scalableWxSizes)
            if ((styled = entry.second.isStyled())) break;
    if (!styled)
        for (wxSizerItem* item : *scalableBorderItems) {
            const auto* data = dynamic_cast<BaseSize<int>*>(item->GetUserData());
            if (data && (styled = data->isStyled())) break;
        }
    if (!styled)
        for (const auto& entry : scalablePanels)
            if (entry.first && (styled = entry.second.isStyled())) break;
    if (styled) enableElementStyleAutoUpdate(false);
}

// ---- rescaling

void PPISupport::updatePPI() { rescale(); }

void PPISupport::onElementStyleChange(const ElementStyleEvent&) { rescale(); }

void PPISupport::rescale() {
    // Hooks called below, such as updateSizes, may end up in updatePPI; the flag turns that nested
    // call into a no-op instead of an endless recursion.
    if (updating) return;
    updating = true;
    if (!initialized) determineScaleFactor();
    const double s = determineScale();

    for (auto& [value, size] : scalableSizes) {
        *value = basedOn(size.get(elementStyle), s);
        updateElementStyleAutoUpdate();
    }
    for (auto& [value, size] : scalableWxSizes) *value = basedOn(size.get(elementStyle), s);

    for (wxSizerItem* item : *scalableSpacers) {
        const auto* data = dynamic_cast<BaseSize<int>*>(item->GetUserData());
        if (!data) continue;
        const int v = basedOn(data->get(elementStyle), s);
        // A base of 8 at 1.5 becomes (0, 12) in a vertical box and (12, 0) otherwise.
        const wxSize spacer = (data->getOrientation() & wxVERTICAL) ? wxSize(0, v) : wxSize(v, 0);
        // AssignSpacer puts a new, visible spacer into the item, so a hidden one has to be hidden
        // again.
        const bool shown = item->IsShown();
        item->AssignSpacer(spacer);
        if (!shown) item->Show(false);
    }
    for (wxSizerItem* item : *scalableBorderItems) {
        const auto* data = dynamic_cast<BaseSize<int>*>(item->GetUserData());
        if (data) item->SetBorder(basedOn(data->get(elementStyle), s));
    }
    for (auto it = scalablePanels.begin(); it != scalablePanels.end();) {
        wxPanel* panel = it->first.get();
        // The weak reference turns null when the panel is destroyed; its entry is dropped here,
        // and erase supplies the next iterator.
        if (!panel) {
            it = scalablePanels.erase(it);
            continue;
        }
        const wxSize scaled = basedOn(it->second.get(elementStyle), s);
        panel->SetSize(-1, -1, scaled.x, scaled.y, wxSIZE_USE_EXISTING);
        panel->SetMinSize(scaled);
        ++it;
    }
    for (auto& [value, text] : scalableStrings) *value = text.get(elementStyle);

    // Runs after every store has been rewritten, so overrides read only new values.
    updateSizes();
    // The cached best size was computed from the old pixel values.
    if (wxWindow* self = selfAsWindow()) self->InvalidateBestSize();
    updating = false;
}

// Replaces the measuring DC, but only if one was active. The old DC is deleted after the hooks and
// the rescale, so a pointer to it that they still hold stays valid until then. The scale factor
// itself is not measured again for an initialized instance.
void PPISupport::onPPIChanged(wxDPIChangedEvent& event) {
    wxDC* old = nullptr;
    wxWindow* self = selfAsWindow();
    if (silentDcActive && self) {
        old = silentDc;
        silentDc = new wxClientDC(self);
        silentDcWindow = self;
    }
    afterPPIChanged();
    rescale();
    delete old;
    event.Skip();
}
