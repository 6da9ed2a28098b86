#pragma once
// TFChargenVerwaltung "Chargen-Verwaltung": batches searched by many
// filters, created and edited in the batch window, the documents of the
// current batch below the list.
#include <memory>

#include "core/forms/listenfenster.h"
#include "platform/db/query.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TFChargenDokumente;
namespace mv::db {
class Query;
class Transaction;
}

class TFChargenVerwaltung : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFChargenVerwaltung(QWidget* owner = nullptr);

    void _Recherche_Chargen();
    // "Bearbeiten": the current batch in the batch window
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
    // the statement of the last search (its values bound by name), also
    // one whose display was cancelled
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
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* grd_Chargen;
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
    void FormCreate() override;
    void doShow() override;
    bool event(QEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Geladen() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    bool m_geloescht = false;
    std::unique_ptr<mv::db::Query> m_abfrage;
    QString m_sql;
};
