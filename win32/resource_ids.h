// Identifiers of the program's resources, shared by the resource script and the window.
#pragma once

// The application icon. The lowest identifier, so Explorer shows it for the .exe too.
#define TAVRIN_ICON 1
