#pragma once
// TFPreiseEinkauf ("Preise u. Definitionen im Einkauf"): the purchase price
// definitions of articles or materials (prices, accounts, tax rates) on
// the list window of the kit; rows are edited in the grid and stored when
// posted. "Formeln berechnen" recomputes the prices with an Excel formula,
// "Preis übernehmen" hands the unit price of the row to the window that
// opened it (Gewaehlter_Preis, announced by Preis_Gewaehlt, which a caller
// connects by name) and closes. The rules are T_dataPreiseEinkauf's.
//
// Callers that preset the window choose the part kind, lock it
// (Teileart_Sperren), put the part number into edt_Suchtext and call
// Aktualisieren before showing it.
#include "articles/daten/dataeinkaufspreise.h"
#include "core/forms/listenfenster.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
namespace mv::db { class Query; }

class TFPreiseEinkauf : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPreiseEinkauf")
    Q_CLASSINFO("Uebergabe", "Gewaehlter_Preis")
    Q_PROPERTY(double Gewaehlter_Preis READ Gewaehlter_Preis NOTIFY Preis_Gewaehlt)
public:
    explicit TFPreiseEinkauf(QWidget* owner = nullptr);
    ~TFPreiseEinkauf() override;

    TPreiseEkFilter Filter() const;
    void Teileart_Setzen(TEkTeileart Art);
    void Teileart_Sperren(bool Gesperrt);
    // a caller's preset: the part kind chosen and locked, the number as
    // search text, loaded
    void Voreinstellen(TEkTeileart Art, const QString& Nummer);
    // the material form's preset (materials) and the article purchase
    // tab's (articles)
    Q_INVOKABLE void Material_Voreinstellen(const QString& MaterialNr);
    Q_INVOKABLE void Artikel_Voreinstellen(const QString& ArtikelNr);

    // --- commands --------------------------------------------------------------------
    void Formeln_Berechnen();
    void Preis_Uebernehmen();
    // the unit price "Preis übernehmen" took (0: none yet)
    double Gewaehlter_Preis() const { return m_gewaehlterPreis; }
    // posts a pending edit (with the row checks); false when refused
    bool Preise_Speichern();
    void Liste_Drucken();
    // F8 or the list button: the article or material list; a pick becomes
    // the search text and the list is reloaded
    void Liste_F8();
    // the row's Excel formula in the formula window (rubric "EK-Preise");
    // false with "Die Formel konnte nicht gefunden werden." when it is gone
    bool Formel_Anzeigen();
    // the row's formula evaluated into WERT and posted; false when the row
    // has none or the evaluation failed (reported)
    bool Wert_Neu_Berechnen();

    QButtonGroup* rg_Teileart;  // 0 Artikel, 1 Material
    QButtonGroup* rg_Preisart;  // 0 Artikelpreise / %, 1 Konten, 2 Steuersätze
    QLineEdit* edt_Suchtext;
    QComboBox* cb_Gruppe;
    QComboBox* cb_Lieferant;
    QPushButton* btn_FormelnBerechnen;
    QPushButton* btn_PreisUebernehmen;
    QPushButton* btn_Liste;
    QAction* mi_FormelAnzeigen;
    QAction* mi_WertNeuBerechnen;
    T_dataPreiseEinkauf* dataPreiseEinkauf;
    mv::db::Query* qry_Lieferanten;
    mv::db::Query* qry_Gruppen;

signals:
    // "Preis übernehmen" took this unit price; sent before the window closes
    void Preis_Gewaehlt(double Preis);

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void FormCreate() override;

private:
    void aufbauen();
    void formelnAufbauen();
    void lookupsLaden();
    void gruppenLaden();
    void spaltenDerArt();

    double m_gewaehlterPreis = 0;
};
