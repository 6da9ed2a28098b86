#pragma once
// TFHerstellerNummer ("Herstellernummer-Suche"): the delivery-note positions
// of one customer order whose range of running manufacturer numbers holds a
// given number, so that a marked piece is traced to its delivery note, order
// and article. The titles marked "*" open the order, the article or the note.
#include "core/forms/listenfenster.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class TFHerstellerNummer : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFHerstellerNummer")
public:
    explicit TFHerstellerNummer(QWidget* owner = nullptr);
    ~TFHerstellerNummer() override;

    // "Aktualisieren" (Enter): both inputs must be whole numbers; a refused
    // input leaves the list as it was
    void btn_AktualisierenClick();
    // a click on a column title: the field's form for the current row
    void Titelklick(int Spalte);

    int Zeilen() const;

    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_LfdNr;
    QPushButton* btn_Speichern;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_Positionen;
    QTextEdit* re_Bezeichnung;

protected:
    void FormCreate() override;
    void Geladen() override;

private:
    void bezeichnungZeigen();
    void oeffnen(const QString& Feld);
    // the search runs on "Aktualisieren", not when the window opens
    bool m_bereit = false;
};
