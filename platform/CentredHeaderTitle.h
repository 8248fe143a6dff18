// A centred column's title in the middle over its cells. The toolkit keeps room for the
// sort arrow beside a title, shown or not, and centres the two together, which leaves a
// centred title off its cells' middle by half the arrow; the same room on the title's
// other side puts it back.
#pragma once

class wxDataViewColumn;

// Balances the column's header once the column is in its list; does nothing for a
// column that is not centred, or where the toolkit lays headers out otherwise.
void CentreHeaderTitle(wxDataViewColumn* column);
