// Keeps what a list shows while the panel puts new rows among the old ones: a view at
// the top stays at the top, so the newest rows of a list sorted newest first come into
// sight; a view scrolled elsewhere keeps its first row, so the rows the user is reading
// do not move away under new ones.
#pragma once

#include "platform/wxDataViewCtrlEx.h"

template <class Row>
class KeptView {
public:
    template <class Rows>
    KeptView(wxDataViewCtrlEx* list, const wxDataViewVirtualListModel* model, const Rows& rows)
        : list(list), model(model), atTop(list->IsScrolledToTop()) {
        if (atTop)
            return;
        const wxDataViewItem top = list->GetTopItem();
        const unsigned int index = top.IsOk() ? model->GetRow(top) : 0;
        if (top.IsOk() && index < rows.size())
            first = rows[index];
    }

    template <class Rows>
    void Restore(const Rows& rows) {
        if (rows.size() == 0)
            return;
        if (atTop) {
            list->ScrollToRow(model->GetItem(0));
            return;
        }
        if (!first)
            return;
        unsigned int index = 0;
        for (const Row* row : rows) {
            if (row == first) {
                list->ScrollToRow(model->GetItem(index));
                return;
            }
            ++index;
        }
    }

private:
    wxDataViewCtrlEx* list;
    const wxDataViewVirtualListModel* model;
    bool atTop;
    const Row* first = nullptr;
};
