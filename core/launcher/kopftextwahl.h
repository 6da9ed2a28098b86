#pragma once
// Picking a standard header or footer text for a document: the text list
// (TFVorspannListe or TFNachspannListe, opened by name) answers with the
// picked text's number in Auswahl_Nummer and "J" in Auswahl_Name when the
// text goes before the present one. Without the list the user is told that
// it is not available yet.
class QWidget;

struct TKopftextWahl {
    int Nummer = 0;
    bool Davor = false;
};

// false when the list is missing or nothing was picked
bool _Kopftext_Auswaehlen(QWidget* Eltern, bool Nachspann, TKopftextWahl& Wahl);
