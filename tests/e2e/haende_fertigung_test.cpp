// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
