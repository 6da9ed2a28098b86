#pragma once
// TFChargenVerwaltung "Chargen-Verwaltung": batches searched by many
// filters, created and edited in the batch window, the documents of the
// current batch below the list.
#include <QList>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "platform/db/query.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFChargenDokumente;
namespace mv::db {
class Query;
class Transaction;
}

class TFChargenVerwaltung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFChargenVerwaltung(QWidget* owner = nullptr);

    void Aktualisieren();
    void _Recherche_Chargen();
    void Neu();
    void Bearbeiten();
    void Filter_Loeschen();
    // the filter buttons: a picked batch, article, material or supplier
    // into its filter
    void Chargenliste_Auswahl();
    void Artikelliste_Auswahl();
    void Materialliste_Auswahl();
    void Lieferantenliste_Auswahl();
    // "Daten exportieren": the listed batches through the core's export
    void Daten_Exportieren();
    // the statement of the last search (its values bound by name)
    QString Sql() const { return m_sql; }
    // a batch window hands back its "Gelöscht" state
    void Geloescht_Uebernehmen(bool Geloescht) { m_geloescht = m_geloescht || Geloescht; }
    // the batch number of the current row, -1 when none
    int Aktuelle_Chargennummer() const;

    QLineEdit* edChargennummer;
    QLineEdit* edChargennummerLieferant;
    QLineEdit* edTeilenummer;
    QComboBox* cbTeileart;
    QLineEdit* edBestellnummer;
    QLineEdit* edBestellposition;
    QLineEdit* edLieferantennummer;
    QLineEdit* edLieferscheinnummer;
    QLineEdit* edVon;
    QLineEdit* edBis;
    QCheckBox* cbGeloeschte;
    QTableWidget* grd_Chargen;
    QPushButton* btnAktualisieren;
    QPushButton* btnNeu;
    QPushButton* btnBearbeiten;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnChargenliste;
    QPushButton* btnArtikel;
    QPushButton* btnMaterial;
    QPushButton* btnLieferant;
    TFChargenDokumente* pnlDokumente;
    int Positionierung = 0;  // 0 back to the current batch, 1 first row

protected:
    void doShow() override;
    bool event(QEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QList<int> m_nummern;  // CHARGEN.NUMMER per row
    bool m_geloescht = false;
    mv::db::Transaction* ta_Lokal;
    std::unique_ptr<mv::db::Query> m_abfrage;
    QString m_sql;
};
