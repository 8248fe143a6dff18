#include "window/lists/RowOrderWatch.h"

void RowOrderWatch::RowsSorted(unsigned int column, bool ascending, size_t listedRows) {
    sorted = true;
    sortColumn = column;
    sortAscending = ascending;
    listed = listedRows;
    keys.clear();  // they stood in the order the rows had before
}

void RowOrderWatch::RowsListed(size_t listedRows) {
    sorted = false;
    listed = listedRows;
    keys.clear();
}

void RowOrderWatch::KeepKeys(KeySequence sortKeys) {
    if (sorted && sortKeys.size() == listed)
        keys = std::move(sortKeys);
    else
        keys.clear();
}

size_t RowOrderWatch::RowOf(const wxDataViewItem& item) const {
    const auto* model = static_cast<const wxDataViewVirtualListModel*>(GetOwner());
    return model ? model->GetRow(item) : 0;
}

bool RowOrderWatch::ItemAdded(const wxDataViewItem&, const wxDataViewItem&) {
    // Whoever inserts a row among the listed ones decides its place; only the panel's
    // own placement knows that place is the sorted one, and it says so afterwards.
    ++listed;
    sorted = false;
    keys.clear();
    return true;
}

bool RowOrderWatch::ItemDeleted(const wxDataViewItem&, const wxDataViewItem& item) {
    const size_t row = RowOf(item);
    if (row < keys.size())
        keys.erase(row);
    if (listed > 0 && row < listed)
        --listed;
    return true;
}

bool RowOrderWatch::ItemChanged(const wxDataViewItem&) {
    sorted = false;  // its sort key may have changed with it
    keys.clear();
    return true;
}

bool RowOrderWatch::ValueChanged(const wxDataViewItem&, unsigned int) {
    sorted = false;
    keys.clear();
    return true;
}

bool RowOrderWatch::Cleared() {
    // A reset shows every row the model holds now, in whatever order they stand.
    const auto* model = static_cast<const wxDataViewVirtualListModel*>(GetOwner());
    RowsListed(model ? model->GetCount() : 0);
    return true;
}
