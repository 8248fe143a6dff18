// The whole text of a cell that its row cannot show, in the list's tip while the pointer
// is over that cell: a text of several lines, which the list draws on one line, or one
// wider than its column.
#pragma once

class wxDataViewCtrl;

// Makes the list show such tips from now on, as long as it lives.
void ShowWholeTextTips(wxDataViewCtrl* list);
