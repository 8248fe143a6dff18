// A top-level window centred on its parent before it is first shown, so that it opens
// there every time, whatever the toolkit has yet learnt of the window manager's frames.
//
// Under X, the toolkit keeps for each kind of window the size of the frame (title bar
// and borders) that the window manager drew around the last one. A window of a kind
// whose frame it takes to be empty is not shown at once: it is made a pixel or two
// large and held back until the window manager tells its frame, and that makeshift
// window is mapped where it was made, at the screen's top-left corner, not where it was
// centred. The frame is not only unknown before the first window of a kind: a window
// manager letting go of a closed window says that its frame is now empty, which the
// toolkit keeps for the kind, so that a dialog opened after a closed one is held back
// too. A window whose inside was given its size does not wait for the frame: it is
// shown at once, at the place it asked for.
#pragma once

class wxTopLevelWindow;

// Gives the window's inside the size it has now and centres the window on its parent
// (on the screen when it has none), both ways.
void CentreOnParentBeforeShowing(wxTopLevelWindow* window);
