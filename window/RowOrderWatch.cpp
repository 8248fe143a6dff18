#include "window/RowOrderWatch.h"

void RowOrderWatch::RowsSorted(unsigned int column, bool ascending, size_t listedRows) {
    sorted = true;
    sortColumn = column;
    sortAscending = ascending;
    listed = listedRows;
}

void RowOrderWatch::RowsListed(size_t listedRows) {
    sorted = false;
    listed = listedRows;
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
    return true;
}

bool RowOrderWatch::ItemDeleted(const wxDataViewItem&, const wxDataViewItem& item) {
    if (listed > 0 && RowOf(item) < listed)
        --listed;
    return true;
}

bool RowOrderWatch::ItemChanged(const wxDataViewItem&) {
    sorted = false;  // its sort key may have changed with it
    return true;
}

bool RowOrderWatch::ValueChanged(const wxDataViewItem&, unsigned int) {
    sorted = false;
    return true;
}

bool RowOrderWatch::Cleared() {
    // A reset shows every row the model holds now, in whatever order they stand.
    const auto* model = static_cast<const wxDataViewVirtualListModel*>(GetOwner());
    RowsListed(model ? model->GetCount() : 0);
    return true;
}
