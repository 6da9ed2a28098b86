#pragma once
// TFVersandauftragListe_Tarv ("Liste der Versandaufträge (Tarv)"): the
// modal picker of variant shipping orders. Without a filter it lists the
// newest 100 orders that are not marked as deleted. The caller may preset
// the customer (_Set_Kunde_Nr) and reads Abgebrochen and VersandauftragNr
// (-1 unless a row was taken).
#include <QString>

#include "core/forms/listenfenster.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
struct TVersandauftragFilter_Tarv;

class TFVersandauftragListe_Tarv : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragListe_Tarv")
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
    Q_PROPERTY(int VersandauftragNr MEMBER VersandauftragNr)
public:
    explicit TFVersandauftragListe_Tarv(QWidget* owner = nullptr);
    ~TFVersandauftragListe_Tarv() override;

    bool Abgebrochen = true;
    int VersandauftragNr = -1;

    Q_INVOKABLE void _Set_Versandauftrag_Nr(int Nummer);
    Q_INVOKABLE void _Set_Kunde_Nr(const QString& KundenNr);
    // the search; false when the dates were refused or it failed
    bool _Versandauftraege_Ermitteln();
    // takes the highlighted row (asks first for a deleted one)
    void btn_UebernehmenClick();
    TVersandauftragFilter_Tarv Filter() const;

    QLineEdit* edt_Versandauftragsnummer;
    QLineEdit* edt_KundeNummer;
    QPushButton* btn_Kunde;
    QLineEdit* edt_KundeName;
    QLineEdit* edt_LieferungName;
    QCheckBox* chb_Geloescht;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QPushButton* btn_FilterLeeren;
    // the list's grid under its own name
    mv::comp::TwowDBGrid* wowgrd_Versandauftraege;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // a deleted order is taken only when the user confirms it
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    bool m_geladen = false;
};
