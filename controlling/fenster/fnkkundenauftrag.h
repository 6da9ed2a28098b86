#pragma once
// TFNkKundenauftrag ("Nachkalkulation Kundenaufträge"): per customer order
// position the quantities, material and production costs, planned and
// actual revenue and profit, as the database computes them for the filter;
// profits coloured, the list exported as CSV. Opened by the form launcher
// with the order and the position as its key ("0": none); the launcher then
// fills the order, position and article, or the delivery dates, without a run.
#include <QDate>
#include <QList>
#include <QVariantMap>

#include "controlling/daten/nkkundenauftrag.h"
#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TKnopfzeile;

class TFNkKundenauftrag : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFNkKundenauftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
    Q_PROPERTY(int AuftragNr READ AuftragNr WRITE setAuftragNr)
    Q_PROPERTY(int AufPos READ AufPos WRITE setAufPos)
    Q_PROPERTY(QString ArtikelNr READ ArtikelNr WRITE setArtikelNr)
    Q_PROPERTY(QDate LieferDatumVon READ LieferDatumVon WRITE setLieferDatumVon)
    Q_PROPERTY(QDate LieferDatumBis READ LieferDatumBis WRITE setLieferDatumBis)
public:
    // the list's columns, in the procedure's order
    static const QStringList& Spalten();

    Q_INVOKABLE explicit TFNkKundenauftrag(QWidget* owner = nullptr);
    ~TFNkKundenauftrag() override;

    int AuftragNr() const;
    void setAuftragNr(int Nr);
    int AufPos() const;
    void setAufPos(int Pos);
    QString ArtikelNr() const;
    void setArtikelNr(const QString& Nr);
    QDate LieferDatumVon() const;
    void setLieferDatumVon(const QDate& D);
    QDate LieferDatumBis() const;
    void setLieferDatumBis(const QDate& D);

    TNKKundenFilter Filter() const;
    // "Aktualisieren"
    void Ermitteln();
    void CSV_Export();
    const QList<QVariantMap>& Zeilen() const { return m_zeilen; }

    QLineEdit* tAuftrNr;
    QLineEdit* tAufpos;
    QDateEdit* VonLieferdatum;
    QDateEdit* BisLieferdatum;
    QComboBox* lcKunde;
    QComboBox* cbStatus;
    QLineEdit* tArtikelNr;
    QListWidget* lvw_Sortierung;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QTableWidget* wowgrd_Nachkalkulation_Kundenauftraege;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_CSVExport;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    TKnopfzeile* m_knoepfe;
    QList<QVariantMap> m_zeilen;
};
