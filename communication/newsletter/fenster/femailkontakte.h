#pragma once
// The contact lists from which contact pools are saved, built alike:
//  TFEMailKontakteKunden ("E-Mail: Kontakte Kunden"): customers, with their
//    contact persons on request, filtered by blocks, Christmas marks and
//    customer group;
//  TFEMailKontakteLieferanten ("E-Mail: Kontakte Lieferanten"): suppliers
//    and their contact persons, without blocked ones on request.
// "Aktualisieren" rebuilds the working list; rows can be corrected
// ("Kontakt bearbeiten") or removed ("Kontakt löschen", after a question)
// in the list only; "Kontaktpool speichern" names a pool in the pool dialog
// and stores the list as its members.
#include <QList>

#include "communication/newsletter/daten/kontaktliste.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFEMailKontakte : public TFQuorForm_MV {
    Q_OBJECT
public:
    void _Kontakte_Filtern();
    void _Kontakt_Bearbeiten();
    void _Kontakt_Loeschen();
    void btn_PoolSpeichernClick();
    // the working list as shown (with the corrections made in it)
    QList<TKontaktzeile> Kontaktliste() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QWidget* pnl_Filter;
    QGroupBox* pnl_Kontakte;
    QTableWidget* grd_Kontakte;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterZuruecksetzen;
    QPushButton* btn_PoolSpeichern;
    QPushButton* btn_Schliessen;
    QAction* mnu_KontaktBearbeiten;
    QAction* mnu_KontaktLoeschen;

protected:
    TFEMailKontakte(QWidget* owner, const QString& Klasse, const QString& Titel, bool MitGruppe);
    // the statement of the filters with its values
    virtual QString abfrage(QVariantMap& Werte) const = 0;
    virtual QString fehlertext() const = 0;
    void doShow() override;

    mv::db::Transaction* ta_Kontakte = nullptr;
    bool m_mitGruppe;
    int m_letzteAnzahl = 0;
};

class TFEMailKontakteKunden : public TFEMailKontakte {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailKontakteKunden")
public:
    Q_INVOKABLE explicit TFEMailKontakteKunden(QWidget* owner = nullptr);

    TKundenkontaktFilter Filter() const;
    void _FillCombo_Kundengruppen();

    QCheckBox* chk_Auftragssperre;
    QCheckBox* chk_Liefersperre;
    QCheckBox* chk_Weihnachtskarte;
    QCheckBox* chk_Weihnachtsgeschenk;
    QComboBox* cb_Kundengruppe;
    QCheckBox* chk_AlleAusser;
    QCheckBox* chk_MitAnsprechpartner;
    QCheckBox* chk_AspWeihnachtskarte;
    QCheckBox* chk_AspWeihnachtsgeschenk;

protected:
    QString abfrage(QVariantMap& Werte) const override;
    QString fehlertext() const override;
    void doShow() override;
};

class TFEMailKontakteLieferanten : public TFEMailKontakte {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailKontakteLieferanten")
public:
    Q_INVOKABLE explicit TFEMailKontakteLieferanten(QWidget* owner = nullptr);

    QCheckBox* chk_Liefersperre;

protected:
    QString abfrage(QVariantMap& Werte) const override;
    QString fehlertext() const override;
};
