#pragma once
// The time-deviation event of a Tarv booking, fired by the window that made
// the booking once it is committed.
class T_dataZeitTarv;

// Fires "Zeitabweichung" when the last check of Daten found a band that
// raises it (what the event's run leaves for the user is shown by the
// events); a failure reading the event's values is shown and nothing fired.
void _ZeitAbw_Ereignis_Ausloesen(T_dataZeitTarv& Daten);
