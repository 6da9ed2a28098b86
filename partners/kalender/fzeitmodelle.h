#pragma once
// TFZeitmodelle ("Zeitmodelle"): the work time models of the firm (page
// "Zeitmodelle für Betrieb") and of the cost centres (page "Zeitmodelle für
// Kostenstellen"). Each page is a kit list of the models, edited in place and
// written when a row is left, with the periods of the highlighted model per
// weekday as its detail list below, written the same way
// (partners/kalender/zeitmodelldienst.h). Open windows follow what another
// one saved.
#include "core/forms/listenfenster.h"
#include "core/forms/seitenfenster.h"

class QLabel;
class QPushButton;
class QTabWidget;

// one page: the models of the firm or of the cost centres
class TFZeitmodellSeite : public TFListenfenster {
    Q_OBJECT
public:
    TFZeitmodellSeite(bool Betrieb, QWidget* owner);
    ~TFZeitmodellSeite() override;

    // the detail's "Aktualisieren": writes the period in edit, reads the
    // periods of the model again
    void Tag_Aktualisieren();

    const bool Betrieb;
    // "Zeitmodell-Definition: <BEZ>" above the periods
    QLabel* lbl_Definition;
    QPushButton* btn_TagAktualisieren;

protected:
    void FormCreate() override;
    QString Reihenfolge() const override;
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    bool Detail_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Detail_Pruefen(mv::db::DataSet& Zeile) override;
    TErgebnis<> Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art) override;

private:
    void definitionZeigen();
};

class TFZeitmodelle : public TFSeitenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitmodelle")
    Q_PROPERTY(int Seite READ Seite WRITE Seite_Zeigen)
public:
    // the pages
    enum { Betrieb = 0, Kostenstellen = 1 };

    explicit TFZeitmodelle(QWidget* owner = nullptr);
    ~TFZeitmodelle() override;

    QTabWidget* const& pc_Zeitmodelle = Reiter;
    TFZeitmodellSeite* Betriebsmodelle;
    TFZeitmodellSeite* Kostmodelle;
};
