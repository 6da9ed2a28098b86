#pragma once
// TFKost_Artikel: the articles linked to a cost centre (KOST_ARTIKEL), to be
// taken into the bill of materials. The caller sets KostenstNr, shows the
// dialog modally and reads its choice ("Ok" after "Übernehmen", none when
// cancelled) and the ticked rows (Gewaehlte); Uebernommen tells it typed. A single row is
// ticked at once.
#include <QList>

#include "articles/fertigung/stuecklistebearbeitung.h"
#include "platform/vcl/form.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TFKost_Artikel : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKost_Artikel")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(int KostenstNr MEMBER KostenstNr)
public:
    explicit TFKost_Artikel(QWidget* owner = nullptr);

    void _Artikel_zu_Kostenstelle_Ermitteln();
    QList<TStuecklisteBearbeitung::TVerknuepft> Gewaehlte() const;
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    int KostenstNr = 0;
    // true once "Übernehmen" took the list (the bill of materials reads it
    // instead of the hand-over text)
    bool Uebernommen = false;
    QLabel* lbl_Titel;
    QTableWidget* grd_Artikel;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
};
