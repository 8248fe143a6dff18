// Keeps a list's selection and current row on the same records while the panel sorts,
// rebuilds or thins out the rows. The list control knows its rows only by position, so
// without this the highlight would stay on the row numbers and fall on other records,
// and the commands of the menus would then act on those.
//
// While it lives, the list sends no selection events: the panel's reaction to a changed
// selection (the filter on the "Strategy" column) stays the user's doing alone.
#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include <wx/dataview.h>

template <class Row>
class KeptSelection {
public:
    template <class Rows>
    KeptSelection(wxDataViewCtrl* list, const wxDataViewVirtualListModel* model, const Rows& rows)
        : list(list), model(model) {
#if defined(__WXGTK__)
        quiet.emplace(list);
#endif
        wxDataViewItemArray items;
        list->GetSelections(items);
        for (const wxDataViewItem& item : items)
            if (const Row* row = RowOf(item, rows))
                selected.insert(row);
        current = RowOf(list->GetCurrentItem(), rows);
        hadSelection = !items.empty();
    }

    // Selects again the rows of the kept records that are still among the rows; a record
    // that left them leaves nothing selected in its place.
    template <class Rows>
    void Restore(const Rows& rows) {
        if (!hadSelection && !current)
            return;
        wxDataViewItemArray items;
        wxDataViewItem currentItem;
        unsigned int index = 0;
        for (const Row* row : rows) {
            if (selected.count(row))
                items.Add(model->GetItem(index));
            if (row == current)
                currentItem = model->GetItem(index);
            ++index;
        }
        if (currentItem.IsOk())
            list->SetCurrentItem(currentItem);
        list->SetSelections(items);
    }

private:
    template <class Rows>
    const Row* RowOf(const wxDataViewItem& item, const Rows& rows) const {
        if (!item.IsOk())
            return nullptr;
        const unsigned int index = model->GetRow(item);
        return index < rows.size() ? rows[index] : nullptr;
    }

    wxDataViewCtrl* list;
    const wxDataViewVirtualListModel* model;
#if defined(__WXGTK__)
    std::optional<wxDataViewCtrl::SelectionEventsSuppressor> quiet;
#endif
    std::unordered_set<const Row*> selected;
    const Row* current = nullptr;
    bool hadSelection = false;
};
