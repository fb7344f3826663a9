// Process entry: hands control to the toolkit, which creates the application
// object and runs its start-up.
#include "Main.h"

wxIMPLEMENT_APP(Varnolith);
