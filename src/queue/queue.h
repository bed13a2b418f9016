#pragma once

// The queue of customers who arrive at a site: the log of the queue, the window that queues an arrival in
// under the customer's Our ID and prints the ticket, and the one that queues a leaving customer out once
// the work orders opened under the ticket's number are done.

extern "C" {
/// The queue entries of the working period, of the login's sites, entities and queue types.
void TQUEUELOG();
/// Queues arriving customers in, one after another.
void IN_QUEUEIN();
/// Queues leaving customers out, one after another.
void IN_QUEUEOUT();
}
