#pragma once
// Picking a standard header or footer text for a document: the text list
// (TFVorspannListe or TFNachspannListe, opened by name) answers with its
// choice (formuebergabe.h): the picked text's number and "J" as its name when
// the text goes before the present one. Without the list the user is told that
// it is not available yet.
class QWidget;

struct TKopftextWahl {
    int Nummer = 0;
    bool Davor = false;
};

// false when the list is missing or nothing was picked
bool _Kopftext_Auswaehlen(QWidget* Eltern, bool Nachspann, TKopftextWahl& Wahl);
