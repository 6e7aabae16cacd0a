#pragma once

namespace posting {

// The manual postings' windows in the window catalog, by name.
void registerWindows();

}  // namespace posting
