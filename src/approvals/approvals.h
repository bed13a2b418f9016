#pragma once

// The approver's windows: the inventory documents of every kind that wait for the login's approval, and
// the read-only views of a document's invoice discount and cost-centre split that it opens.

extern "C" {
/// The documents that wait for the login's own approval now, from which they are approved one by one or
/// all that the search shows.
void TINAPPROVAL();

/// The invoice discount of the document with this key, shown and never changed. It leaves the document's
/// fresh row in the header buffer.
void VININVDISC(const char* siteID, long sys);

/// The split over the cost centres of the contra account of the document in the header buffer; the
/// account is the one in the account buffer.
void VINTRCC();
}
