#pragma once
// The base of every interface part with its own data: a data record, a state
// record and four set-up steps run in a fixed order by initialize().

template <typename Data, typename State>
class Component {
public:
    virtual ~Component() = default;

    // Creates the controllers that belong to this part alone.
    virtual void initControllers() = 0;
    // Creates the child windows and sizers.
    virtual void createComponents() = 0;
    // Hands the children and the part to the controllers.
    virtual void connectComponents() = 0;
    // Last touches; nothing by default.
    virtual void initComponents() {}

    // Runs the four steps in order and marks the part initialised. A second
    // call runs them again.
    void initialize() {
        initControllers();
        createComponents();
        connectComponents();
        initComponents();
        initialized = true;
    }

    bool isInitialized() const { return initialized; }

protected:
    State state{};
    Data data{};
    bool initialized = false;
};
