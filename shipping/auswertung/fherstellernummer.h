#pragma once
// TFHerstellerNummer ("Herstellernummer-Suche"): the delivery-note positions
// of one customer order whose range of running manufacturer numbers holds a
// given number, so that a marked piece is traced to its delivery note, order
// and article. The titles marked "*" open the order, the article or the note.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
}

class TFHerstellerNummer : public TFQuorForm_MV {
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

    int Zeilen() const { return int(m_zeilen.size()); }

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_LfdNr;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Speichern;
    QTableWidget* grd_Positionen;
    QTextEdit* re_Bezeichnung;

private:
    void bezeichnungZeigen();
    QList<QVariantMap> m_zeilen;
};
