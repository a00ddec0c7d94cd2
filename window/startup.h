#pragma once

// What every start of the program does before it builds its window: the application's
// name, version, desktop entry and icon.
namespace window {

void setUpApplication();

} // namespace window
