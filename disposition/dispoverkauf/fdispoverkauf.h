#pragma once
// TFDispoVerkauf ("Disposition Verkauf"): the modal sales disposition of
// one article position of a customer order. The order form sets the
// position's values, shows the dialog modally and reads the results from
// T_dataGlobal: Rueckgabe_1 disposed ("J" when "Disponiert" and
// "Reserviert" are ticked), Rueckgabe_2 reserved, Rueckgabe_3 the number of
// a production order created here. TDispoVerkaufDienst does the work.
#include "core/forms/quorform_mv.h"
#include "disposition/dispoverkauf/dispoverkaufdienst.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFDispoVerkauf : public TFQuorForm_MV {
    Q_OBJECT
    // what the customer order form hands over: the caption text and the
    // position (keys AuftragNr, AufPos, MehNr, Termin, TeileArt,
    // OffeneMenge, ArtikelNr, Disponiert)
    Q_PROPERTY(QString Titel MEMBER Titel)
    Q_PROPERTY(QVariantMap Positionswerte READ Positionswerte WRITE Positionswerte_Setzen)
public:
    Q_INVOKABLE explicit TFDispoVerkauf(QWidget* owner = nullptr);

    // set by the caller before showing
    QString Titel;
    TVerkaufsposition Position;

    QVariantMap Positionswerte() const;
    void Positionswerte_Setzen(const QVariantMap& Werte);

    // the opening steps (run when the dialog is shown)
    void Anzeigen();
    // false (the figures empty) when they could not be read; told then
    bool Zahlen_Anzeigen();
    void BtReservierenClick();
    void BtResLoeschenClick();
    void BtAnforderungClick();
    void BtFertigungsauftragClick();
    void BtBestellungClick();
    void PM_AnforderungLoeschenClick();
    void Listen_Laden();
    // the article's exploded structure for the open quantity, first node current
    void Struktur_Aufbauen();
    // the picked node becomes the current part
    void tvStrukturChange();
    // ticks the nodes the available stock covers (with everything below)
    void BtVerfuegbarkeitClick();
    // the part the figures are shown for ("A" or "M")
    QString AktuellesTeil() const { return m_teileNr; }
    QString AktuelleTeileArt() const { return m_teileArt; }

    TDispoVerkaufDienst* Dienst() const { return m_dienst; }
    const TVerkaufZahlen& Zahlen() const { return m_zahlen; }

    QLabel* lbKopf;
    QTreeWidget* tvStruktur;
    QPushButton* BtVerfuegbarkeit;
    QLineEdit* edBedarf;
    QLineEdit* edResMenge;
    QCheckBox* cbReserviert;
    QCheckBox* cbDisponiert;
    QPushButton* BtReservieren;
    QPushButton* BtResLoeschen;
    QLineEdit* edLagerbestand;
    QLineEdit* edMindestbestand;
    QLineEdit* edReserviert;
    QLineEdit* edFreibestand;
    QLineEdit* edBestellt;
    QLineEdit* edInFertigung;
    QLineEdit* edAngefordert;
    QLineEdit* edVerfuegbar;
    QLineEdit* edLosgroesse;
    QLineEdit* edLieferzeit;
    QLineEdit* edLieferant;
    QLineEdit* edMenge;
    QDateEdit* edBereitstellungsTermin;
    QPushButton* BtAnforderung;
    QPushButton* BtFertigungsauftrag;
    QPushButton* BtBestellung;
    QPushButton* BtSchliessen;
    QTableWidget* grdAnforderungen;
    QTableWidget* grdFertAuf;
    QTableWidget* grdBestellung;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void vorschlagAnwenden(double vorschlag);
    bool mengeLesen(double& menge, const QString& meldung);

    TDispoVerkaufDienst* m_dienst;
    TVerkaufZahlen m_zahlen;
    bool m_angezeigt = false;
    QString m_teileNr, m_teileArt = QStringLiteral("A");
};
