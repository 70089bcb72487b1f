#pragma once

// Where the windows that belong to a main window stand until their places
// are stored: one below the other beside its right edge, from its top, so
// that none covers its menus and tool bars.

#include <initializer_list>

namespace classlib {

class TForm;

// Places Windows (nil ones are skipped) in a column beside Owner, each
// inside the screen's work area: at its right or bottom edge where there
// is no room beside, and then below the bars along Owner's top. Their
// sizes stay.
void PlaceBeside(const TForm& Owner, std::initializer_list<TForm*> Windows);

} // namespace classlib
