#pragma once
// TFMatAbbuchen ("Material- und Teileverbrauch"): books the consumption of
// material and purchased parts against the reservations of a customer
// order position or a nesting job, typically at a workstation with a
// barcode scanner (a scanned part id of the parts tree finds the order).
// The command letters A, E, K, P and T work outside the edit fields.
#include <QList>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "stock/auftragsbuchung/auftragslagerbuchung.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFMatAbbuchen : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
public:
    explicit TFMatAbbuchen(QWidget* owner = nullptr);
    ~TFMatAbbuchen() override;
    // the form for an order position (the customer order form's button)
    static TFMatAbbuchen* Create_Auftrag(QWidget* Owner, int AuftragNr, int AuftragPos);

    int AuftragNr = 0;
    int AuftragPos = 0;
    QString AuftragsArt = QStringLiteral("K");
    QString TeileArtFilter = QStringLiteral("M");

    Q_INVOKABLE void Aktualisieren();
    // a scanned part id: the order and position of its tree
    void Teile_ID_Pruefen();
    void Verbrauch_Buchen();
    void Teil_Hinzu();
    // a command letter typed while Fokus has the focus; taken (true) only
    // outside the edit fields
    bool Befehl(QChar Zeichen, QWidget* Fokus);

    const QList<TReservierungsZeile>& Zeilen() const { return m_zeilen; }
    // the consumption of a row as the user typed it
    void Verbrauch_Setzen(int Zeile, double Menge);
    // F8 in the reservations: the material list, the row becomes kind "M";
    // F9: the list of purchased articles, the row becomes kind "K"
    void Material_Auswaehlen();
    void Kaufteil_Auswaehlen();

    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QLineEdit* edTeileID;
    QLabel* lblArtikel;
    QLabel* lblHinweis;
    QPushButton* btnAktualisieren;
    QTableWidget* grdLagerRes;
    QTableWidget* grdVerbrauch;
    QPushButton* btnVerbuchen;
    QPushButton* btnTeilHinzu;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void anzeigen();
    void verbrauchAnzeigen();
    void hinweis(const QString& text, const QColor& farbe);
    void zelleGeaendert(QTableWidgetItem* item);
    void teilUebernehmen(const QString& Art, const QString& TeileNr);
    std::unique_ptr<TAuftragsLagerbuchung> m_buchung;
    QList<TReservierungsZeile> m_zeilen;
    bool m_fuellen = false;
    bool m_gezeigt = false;
};
