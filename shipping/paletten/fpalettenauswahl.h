#pragma once
// TFPalettenAuswahl ("Palettenauswahl (Übernahme in Lieferschein)"): the
// modal choice of pallet notes of the dispatch store for one customer. The
// caller sets KundenNr and KundenName, shows it, and reads Abgebrochen and
// Auswahl (the marked notes' numbers, comma-separated).
#include <QList>
#include <QVariantMap>

#include "core/forms/listenfenster.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class Transaction;
}

class TFPalettenAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenAuswahl")
public:
    explicit TFPalettenAuswahl(QWidget* owner = nullptr);
    ~TFPalettenAuswahl() override;

    int KundenNr = 0;
    QString KundenName;
    bool Abgebrochen = true;
    QString Auswahl;

    void btn_AktualisierenClick();
    void btn_FilterLoeschenClick();
    void btn_UebernehmenClick();
    void _Lese_PalettenscheinPos();

    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QLineEdit* edt_PalettenNr;
    QComboBox* cb_Geliefert;
    QPushButton* btn_FilterLoeschen;
    QLabel* lbl_Paletten;
    // the list's grid under its own name: the notes, ticked in "Auswahl"
    mv::comp::TwowDBGrid* grd_Paletten;
    QTableWidget* grd_Positionen;

protected:
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    mv::db::Transaction* ta_Lokal;
};
