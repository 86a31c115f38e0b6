#pragma once

namespace relvo {

// Fusion, the style Qt draws with when the desktop names none, paints a scroll bar's thumb a shade
// lighter than its groove, with a faint rim: on a light theme the darker groove reads as the thumb,
// as if a view showing the start of its text were scrolled to its end. Under Fusion this draws every
// thumb over in a colour that stands out from its groove, in light and dark themes alike; another
// style is left as it is. Call it once the application exists.
void makeScrollBarThumbsVisible();

}  // namespace relvo
