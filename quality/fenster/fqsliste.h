#pragma once
// TFQS_Liste: the quality reports of one context, grouped (one group row per
// value of the chosen grouping, the reports below it). Embedded as the page
// "QS-Berichte" of the supplier (kind 2), material (3), customer (4) and
// article (5) forms, which hand their key to _Laden; in the overview
// (TFQSBerichteUebersicht) with the filter panel (kind 1), or for a
// document position (6, 7) through _Kontext_Setzen. A list without a key
// shows no rows. "Neu" creates a report for the context, "Bearbeiten" (and
// a double click) opens the report, "Löschen" asks and deletes it; the list
// follows the reports' change notices and selects the report opened from it
// after the next reload.
#include <QPointer>

#include "core/forms/eingebetteteseite.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"
#include "quality/daten/qsliste.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class T_dataQS;
class TKnopfzeile;

class TFQS_Liste : public TFQuorForm_MV, public IEingebetteteSeite, public IArtikelReiterSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFQS_Liste")
    // the host's key kind (2 supplier, 3 material, 4 customer, 5 article);
    // unset, _Laden(QString) takes the customer
    Q_PROPERTY(int Schluesselart READ Schluesselart WRITE SetSchluesselart)
    Q_PROPERTY(QObject* OwnerForm READ OwnerForm WRITE SetOwnerForm)
    // the filter panel is shown (the overview)
    Q_PROPERTY(bool Filter_Anzeigen READ Filter_Anzeigen WRITE SetFilter_Anzeigen)
public:
    // the columns of the list (the group is the parent row)
    enum Spalte { sp_Erledigt, sp_BerichtNr, sp_Art, sp_Kategorie, sp_ErstelltAm, sp_EroeffnungAm, sp_Erfasser,
                  sp_Verantwortung, sp_TeileNr, sp_TeileBez, sp_Abschluss, sp_Berichtsdatum, sp_Text, sp_SatzNummer };

    Q_INVOKABLE explicit TFQS_Liste(QWidget* owner = nullptr);
    ~TFQS_Liste() override;

    int Schluesselart() const { return m_schluesselart; }
    void SetSchluesselart(int Art) { m_schluesselart = Art; }
    QObject* OwnerForm() const { return m_ownerForm; }
    void SetOwnerForm(QObject* Form) { m_ownerForm = Form; }
    bool Filter_Anzeigen() const;
    void SetFilter_Anzeigen(bool An);

    // the host's record: its key in the list's kind (unset: customer); an
    // empty key empties the list
    Q_INVOKABLE void _Laden(const QString& Schluessel) override;
    // the article form's page: the article number (kind 5)
    Q_INVOKABLE void _Laden(const QString& Schluessel, QObject* Tabelle, const QVariantMap& Werte) override;
    // a new kind with key and position (kinds 6 and 7 show them in the
    // filter boxes), then loads
    Q_INVOKABLE void _Kontext_Setzen(int Art, const QString& Schluessel, const QString& Position);
    // loads with the context as it is (the filter panel read first when shown)
    Q_INVOKABLE void Aktualisieren();
    // the report number of the highlighted row; -1 when there is none
    Q_INVOKABLE int _Gewaehlte_Nummer() const;

    const TQSListenKontext& Kontext() const { return m_kontext; }
    // the rows of the last load
    const QList<TQSListenZeile>& Zeilen() const { return m_zeilen; }

    void Neu();
    void Bearbeiten();
    void Loeschen();
    // selects the row of the report; false when it is not listed
    bool Auswaehlen(int Nummer);

    QGroupBox* pnl_Filter;
    QLineEdit* ed_ErstelltVon;
    QLineEdit* ed_ErstelltBis;
    QToolButton* btn_Zeitraum;
    QCheckBox* cb_VomKunde;
    QCheckBox* cb_AnLieferant;
    QCheckBox* cb_Intern;
    QLineEdit* ed_Erfasser;
    QLineEdit* ed_Verantwortung;
    QComboBox* cb_Reklamationsgrund;
    QPushButton* btn_GrundZuruecksetzen;
    QPushButton* btn_Aktualisieren;
    QLineEdit* ed_KundenNr;
    QLineEdit* ed_AuftragNr;
    QLineEdit* ed_AuftragPos;
    QLineEdit* ed_ArtikelNr;
    QLineEdit* ed_LiefNr;
    QLineEdit* ed_BestNr;
    QLineEdit* ed_BestPos;
    QLineEdit* ed_MaterialNr;
    QComboBox* cb_Gruppierung;
    QPushButton* btn_Neu;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_AnsichtAktualisieren;
    QTreeWidget* lv_QSBerichte;

protected:
    void FormCreate() override;

private:
    void filterLesen();
    void anzeigen();
    void gruendeLaden();
    void zeitraum(int Code);
    void oeffnen(int Nummer);

    int m_schluesselart = 0;
    QPointer<QObject> m_ownerForm;
    TQSListenKontext m_kontext;
    QList<TQSListenZeile> m_zeilen;
    int m_merken = -1;
    T_dataQS* m_dienst;
    TKnopfzeile* m_knoepfe;
};
