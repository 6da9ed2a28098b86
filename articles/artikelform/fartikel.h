#pragma once
// TFArtikel ("Artikel"): one article at a time. A head row with the number
// field, "Liste F8" and the record buttons; the header panel pnl_Daten with
// the type and the always visible article data; the pager aopgr_Artikel
// with the pages "Stammdaten" and "Lager" of its own and one host page per
// article tab. A tab is a form class of its own, created by its class name
// through the form register the first time its page is shown ("noch nicht
// verfügbar" while no subsystem offers it), named by its prefix and this
// form's name, given this form as its dynamic property "OwnerForm" and
// loaded with _Laden(number, TabArtikel, keys) whenever another article is
// shown; tabs with editable data are posted through _Speichern before the
// form saves.
//
// Opening from the menu shows an empty, disabled form; nothing is written
// on opening (also not when the article table is empty). A key handed in
// Formular_Schluessel shows that article, or offers to create it. The rules
// without a window are TArtikelstamm's (artikelstamm.h).
#include <QHash>
#include <QPointer>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TArtikelstamm;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBEdit;
class DBMemo;
}

class TFArtikel : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFArtikel(QWidget* owner = nullptr);
    ~TFArtikel() override;

    // --- what the head row and other forms call ------------------------------------------
    // Enter in the number field, "Aktualisieren", F5
    Q_INVOKABLE void _Artikel_Suchen();
    // shows the article (saving the one shown first)
    Q_INVOKABLE void _Artikel_Anzeigen(const QString& ArtikelNr);
    // posts the tabs and the article and keeps it; false after a reported error
    Q_INVOKABLE bool _Daten_Speichern();
    Q_INVOKABLE void _Artikeltyp_Baugruppe_Setzen();
    void _Artikel_Neu();
    void _Artikel_Kopieren();
    void _Artikel_Loeschen();
    void _Artikel_Drucken();
    // 2 previous, 3 next
    void _Blaettern(int Richtung);
    void _Liste_Auswahl();
    void _Meldebestand_Berechnen();
    void _Bestandsdaten_Anzeigen();
    void _Bearbeitung_Freigeben(bool Frei);
    bool Bearbeitung_Frei() const { return m_frei; }
    QString Angezeigte_Nummer() const;
    // the tab form of a class once its page was shown (nullptr before)
    QObject* Reiter(const QString& Klasse) const { return m_reiter.value(Klasse); }

    // --- head row ------------------------------------------------------------------------------
    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_Artikelnummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Drucken;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Lieferantenbewertung;
    QPushButton* btn_Historie;
    QPushButton* btn_Schliessen;
    // --- header panel --------------------------------------------------------------------------
    QWidget* pnl_Daten;
    QWidget* pnl_Client;
    QLabel* lbl_ArtikelTyp;
    QPushButton* btn_TypAendern;
    mv::vcl::DBMemo* dbArtikelbez;
    mv::vcl::DBEdit* dbAendIndex;
    mv::vcl::DBEdit* dbIdentNr;
    mv::vcl::DBEdit* dbKundenNr;
    mv::vcl::DBEdit* dbArtikelNrFremd;
    mv::vcl::DBEdit* dbAenderungsnummer;
    mv::vcl::DBCheckBox* dbGesperrt;
    // --- pages ---------------------------------------------------------------------------------
    QTabWidget* aopgr_Artikel;
    QWidget* aop_Stammdaten;
    QWidget* aop_Lager;
    // Stammdaten
    QCheckBox* chk_KostenZeigen;
    QLineEdit* edt_Materialkosten;
    QLineEdit* edt_Fertigungskosten;
    QLineEdit* edt_Herstellkosten;
    mv::vcl::DBEdit* dbDurchlaufzeit;
    mv::vcl::DBEdit* dbMeldebestand;
    mv::vcl::DBEdit* dbMinbestand;
    QPushButton* btn_Meldebestand;
    // Lager
    QLabel* lbl_Lagerbestand;
    QLabel* lbl_Reserviert;
    QLabel* lbl_Bestellt;
    QLabel* lbl_InFertigung;
    QLabel* lbl_Verfuegbar;
    mv::comp::TwowDBGrid* grd_BestaendeAlleLO;
    mv::comp::TwowDBGrid* grd_LagerBew;

    mv::db::Transaction* ta_View;
    mv::db::Query* TabArtikel;
    mv::db::DataSource* datArtikel;
    mv::db::Query* qry_ArtikelTyp;
    mv::db::Query* qry_BestaendeAlleLO;
    mv::db::DataSource* dat_BestaendeAlleLO;
    mv::db::Query* qry_LagerBew;
    mv::db::DataSource* dat_LagerBew;
    TRavePrintDialog* RPD = nullptr;
    TArtikelstamm* Artikelstamm;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDeactivate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Seite {
        QWidget* seite;
        QStringList klassen;
    };
    void aufbauen();
    void datenBinden();
    void seiteGezeigt(int index);
    void reiterErzeugen(QWidget* seite, const QString& klasse);
    void reiterLaden(QObject* reiter);
    void registerLaden();
    bool registerSpeichern();
    void pflichtdatenPruefen();
    void typAnwenden();
    void anzeigeAktualisieren();
    void datenGeaendert();
    void kostenAnzeigen();
    void bestaendeLaden();
    bool oeffnen(const QString& ArtikelNr);
    QString feld(const char* name) const;

    QList<Seite> m_seiten;
    QHash<QString, QPointer<QObject>> m_reiter;
    QString m_letzteNr;
    QString m_typ;
    QString m_typName;
    bool m_frei = false;
    bool m_neuAngelegt = false;
    bool m_stammdatenGefuellt = false;
    bool m_schliessen = false;
    int m_druckId = 0;
};
