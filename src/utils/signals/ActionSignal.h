#pragma once
// Action signals: how widgets, panels, views, filters and dialogs announce
// user actions to the controllers that connect to them.
//
// Every announcing class derives from its own signal holder
// (<Name>ActionObserveable, declared with VN_ACTION_OBSERVEABLE), which keeps
// one signal per value of the class's action enumeration (<Name>Action, see
// EnumNames.h). A slot is a member function of a listener that takes the
// class's slot data (<Name>ActionSlotData, carrying the sender) and returns a
// SlotResult:
//   NEXT_SLOT         the next slot is called (also any value other than 0, 1)
//   BREAK_HANDLING    the delivery stops here; the result is BREAK_HANDLING
//   RESTART_HANDLING  the delivery starts again at the first slot (bounded)
// Without any slot, or when every slot passed it on, the result is NEXT_SLOT.
//
// Listeners derive from ActionListener: the connections a listener makes end
// when it is destroyed, so a signal never calls a listener that is gone.
#include <boost/function.hpp>
#include <boost/signals2.hpp>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "EnumNames.h"

// The combiner of every action signal.
struct break_slot_handling_on_false {
    typedef SlotResult result_type;

    template <typename InputIterator>
    SlotResult operator()(InputIterator first, InputIterator last) const {
        for (; first != last; ++first) {
            const SlotResult result = *first;
            if (result == BREAK_HANDLING) return BREAK_HANDLING;
            // The holder's notify operation starts the delivery again.
            if (result == RESTART_HANDLING) return RESTART_HANDLING;
        }
        return NEXT_SLOT;
    }
};

namespace vn::signals {

template <typename SlotData>
using ActionSignal =
    boost::signals2::signal<SlotResult(SlotData), break_slot_handling_on_false, int, std::less<int>,
                            boost::function<SlotResult(SlotData)>,
                            boost::function<SlotResult(const boost::signals2::connection&, SlotData)>,
                            boost::signals2::mutex>;

// How often one notification may start again from the first slot before the
// delivery is given up (the result is then BREAK_HANDLING).
inline constexpr int MAX_RESTARTS = 100;

}  // namespace vn::signals

// Base of every class that connects slots to action signals. Its destructor
// ends all connections the object made, so no signal calls it afterwards. A
// class whose own destructor may still trigger signals it listens to calls
// disconnectActionSlots() first. Derive virtually where a class could inherit
// it more than once.
class ActionListener {
public:
    ActionListener() = default;
    // A copy listens to nothing until it connects itself.
    ActionListener(const ActionListener&) {}
    ActionListener& operator=(const ActionListener&) { return *this; }

    // Records a connection that must end with this listener.
    void trackActionConnection(const boost::signals2::connection& connection);
    // Ends every connection this listener made.
    void disconnectActionSlots();

protected:
    ~ActionListener();

private:
    std::vector<boost::signals2::connection> connections;
    std::size_t pruneAt = 16;
};

namespace vn::signals {

// A member function bound to its listener, with the slot data left open.
// Two bound slots are equal when member and listener are, which lets a
// listener disconnect exactly what it connected.
template <typename C, typename SlotData>
struct MemberSlot {
    SlotResult (C::*member)(SlotData);
    C* listener;

    SlotResult operator()(SlotData data) const { return (listener->*member)(data); }
    friend bool operator==(const MemberSlot& a, const MemberSlot& b) {
        return a.member == b.member && a.listener == b.listener;
    }
};

template <typename SlotData, typename T, typename C>
void connectAtBack(ActionSignal<SlotData>& signal, SlotResult (C::*member)(SlotData), T* listener) {
    static_assert(std::is_base_of_v<ActionListener, T>,
                  "a listener of action signals derives from ActionListener, so that its "
                  "connections end with it");
    static_assert(std::is_base_of_v<C, T>, "the slot must be a member of the listener's class");
    if (!listener || !member) throw std::invalid_argument("action slot without listener or member");
    C* target = listener;
    const auto connection = signal.connect(MemberSlot<C, SlotData>{member, target}, boost::signals2::at_back);
    static_cast<ActionListener*>(listener)->trackActionConnection(connection);
}

// Ends every connection of this member bound to this listener.
template <typename SlotData, typename T, typename C>
void disconnectSlot(ActionSignal<SlotData>& signal, SlotResult (C::*member)(SlotData), T* listener) {
    C* target = listener;
    signal.disconnect(MemberSlot<C, SlotData>{member, target});
}

template <typename SlotData>
SlotResult deliver(ActionSignal<SlotData>& signal, const SlotData& data) {
    for (int round = 0; round <= MAX_RESTARTS; ++round) {
        const SlotResult result = signal(data);
        if (result != RESTART_HANDLING) return result;
    }
    return BREAK_HANDLING;
}

template <typename SlotData>
ActionSignal<SlotData>& signalAt(std::vector<ActionSignal<SlotData>>& signals, int index) {
    if (index < 0 || index >= static_cast<int>(signals.size()))
        throw std::out_of_range("no signal for this action");
    return signals[static_cast<std::size_t>(index)];
}

}  // namespace vn::signals

// Declares <Name>ActionSlotData and <Name>ActionObserveable for the action
// enumeration <Name>Action:
//   connect<Name>Action(action, &T::slot, listener)     slot appended to the action's signal
//   disconnect<Name>Action(action, &T::slot, listener)  ends those connections again
//   notify<Name>Action(action)                          fires the action's signal (virtual)
#define VN_ACTION_OBSERVEABLE(Name)                                                            \
    class Name##ActionObserveable;                                                             \
    /* What every slot of the action signals receives. */                                     \
    struct Name##ActionSlotData {                                                              \
        Name##ActionObserveable* sender = nullptr;                                             \
    };                                                                                         \
    class Name##ActionObserveable {                                                            \
    public:                                                                                    \
        Name##ActionObserveable() : signals(enumCount(Name##Action{})) {}                      \
        Name##ActionObserveable(const Name##ActionObserveable&) = delete;                      \
        Name##ActionObserveable& operator=(const Name##ActionObserveable&) = delete;           \
        virtual ~Name##ActionObserveable() = default;                                          \
                                                                                               \
        template <typename T, typename C>                                                      \
        void connect##Name##Action(Name##Action action,                                        \
                                   SlotResult (C::*member)(Name##ActionSlotData), T* listener) { \
            ::vn::signals::connectAtBack(::vn::signals::signalAt(signals, enumValue(action)),  \
                                         member, listener);                                    \
        }                                                                                      \
        template <typename T, typename C>                                                      \
        void disconnect##Name##Action(Name##Action action,                                     \
                                      SlotResult (C::*member)(Name##ActionSlotData),           \
                                      T* listener) {                                           \
            ::vn::signals::disconnectSlot(::vn::signals::signalAt(signals, enumValue(action)), \
                                          member, listener);                                   \
        }                                                                                      \
        virtual SlotResult notify##Name##Action(Name##Action action) {                         \
            const int index = enumValue(action);                                               \
            if (index < 0 || index >= static_cast<int>(signals.size())) return NEXT_SLOT;      \
            return ::vn::signals::deliver(signals[static_cast<std::size_t>(index)],            \
                                          Name##ActionSlotData{this});                         \
        }                                                                                      \
                                                                                               \
    private:                                                                                   \
        std::vector<::vn::signals::ActionSignal<Name##ActionSlotData>> signals;                \
    };
