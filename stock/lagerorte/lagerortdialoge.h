#pragma once
// The edit dialogs of a location, a location type and a category, and the
// three selection dialogs (type, category, location). The edit dialogs
// move values between a row of the stock module and their controls and
// check them; the caller saves the row. The type and category pickers are
// lists of the kit, the location picker a tree.
#include <QList>
#include <functional>

#include "core/forms/listenfenster.h"
#include "core/forms/qvcustomform.h"
#include "stock/daten/lagerortsaetze.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Lagerort": name, type (picked), available
class TFrmLagerortEdit : public TqvCustomEditDialog {
    Q_OBJECT
public:
    TFrmLagerortEdit(QWidget* owner, TLagerortSatz* Satz);

    QLineEdit* edBezeichnung;
    QLineEdit* edLagertyp;
    QPushButton* btnLagertypAuswahl;
    QCheckBox* cbVerfuegbar;
    QLabel* lblBezeichnung;
    QLabel* lblLagertyp;

    void Lagertyp_Auswaehlen();
    // the type the dialog holds (what the selection hands back)
    void Lagertyp_Setzen(int Nummer, const QString& Bezeichnung);

protected:
    void Action_OkExecute() override;

private:
    TLagerortSatz* m_satz;
    int m_lagertyp;
};

// "Lagertyp": description, category, kind, colours, customer, supplier,
// main location, available
class TFrmLagerTypEdit : public TqvCustomEditDialog {
    Q_OBJECT
public:
    TFrmLagerTypEdit(QWidget* owner, TLagertypSatz* Satz);

    QLineEdit* edBezeichnung;
    QLineEdit* edKategorie;
    QPushButton* btnKategorieAuswahl;
    QRadioButton* rbNormallager;
    QRadioButton* rbSperrlager;
    QRadioButton* rbFreilager;
    QPushButton* btnSchriftfarbe;
    QPushButton* btnHintergrundfarbe;
    QLabel* lblTextbeispiel;
    QLineEdit* edKunde;
    QPushButton* btnKundeAuswahl;
    QPushButton* btnKundeEntfernen;
    QLineEdit* edLieferant;
    QPushButton* btnLieferantAuswahl;
    QPushButton* btnLieferantEntfernen;
    QLineEdit* edStammlagerort;
    QPushButton* btnStammlagerortAuswahl;
    QPushButton* btnStammlagerortLeeren;
    QCheckBox* cbVerfuegbar;
    QLabel* lblBezeichnung;
    QLabel* lblKategorie;

    // the category the dialog holds (number, short code, field text)
    void Kategorie_Setzen(int Nummer, const QString& Bezeichnung, const QString& Kurz);

protected:
    void Action_OkExecute() override;

private:
    void farbeZeigen();
    TLagertypSatz* m_satz;
    int m_kategorieNr = -1;
    QString m_kurz;
    int m_kunde = 0, m_lieferant = 0, m_stammlager = -1;
    int m_schrift = 0, m_hintergrund = 16777215;
};

// "Lagerkategorie": description, short code, running number, available
class TFrmLagerKategorieEdit : public TqvCustomEditDialog {
    Q_OBJECT
public:
    TFrmLagerKategorieEdit(QWidget* owner, TLagerkategorieSatz* Satz);

    QLineEdit* edBezeichnung;
    QLineEdit* edKurz;
    QLineEdit* edNummer;
    QCheckBox* cbVerfuegbar;
    QLabel* lblBezeichnung;
    QLabel* lblKurz;

protected:
    void Action_OkExecute() override;

private:
    void laden();
    TLagerkategorieSatz* m_satz;
};

namespace mv::comp {
class TwowDBGridColumn;
}

// "Lagertyp Auswahl" and "Lagerkategorie Auswahl": a picker list of the rows
// the stock module reads, the available ones, all of them with "cbAlle"
// (then with the column "Verfügbar"); "Übernehmen" (double click) hands
// back the row in Nummer and Name
class TLagerAuswahlliste : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(int Nummer MEMBER Nummer)
    Q_PROPERTY(QString Name MEMBER Name)
public:
    // reads the rows again
    void Laden() { Aktualisieren(); }

    QCheckBox* cbAlle;
    QPushButton* btOk;
    QPushButton* btAbbrechen;
    int Nummer = -1;
    QString Name;

protected:
    // the rows as the stock module reads them (fields NUMMER, VERFUEGBAR
    // and the columns); a fault is reported as `Routine` with `Meldung`
    using TLesen = std::function<QList<QVariantMap>()>;
    TLagerAuswahlliste(QWidget* owner, const QString& Klasse, const QString& Titel, const QString& Hinweis,
                       const QString& Tabelle, const QString& AlleText, TLesen Lesen, const QString& Routine,
                       const QString& Meldung);
    void Geladen() override;
    void Auswahl_Uebergeben() override;
    // the picked row into the members of the picker
    virtual void Zeile_Uebernehmen(const TZeile& Zeile);

private:
    mv::comp::TwowDBGridColumn* m_verfuegbar = nullptr;
};

class TfrmLagerTypAuswahl : public TLagerAuswahlliste {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TfrmLagerTypAuswahl(QWidget* owner = nullptr);

    mv::comp::TwowDBGrid* grdLagerTypen;
};

class TfrmLagerKategorieAuswahl : public TLagerAuswahlliste {
    Q_OBJECT
    Q_PROPERTY(QString Kurz MEMBER Kurz)
public:
    Q_INVOKABLE explicit TfrmLagerKategorieAuswahl(QWidget* owner = nullptr);

    mv::comp::TwowDBGrid* grdLagerKategorien;
    QString Kurz;

protected:
    void Zeile_Uebernehmen(const TZeile& Zeile) override;
};

// "Lagerort Auswahl": the location tree, each level read when first opened;
// unavailable locations (and what lies below them) only with the option
class TfrmLagerortAuswahl : public TqvCustomSelectDialog {
    Q_OBJECT
    Q_PROPERTY(int Nummer MEMBER Nummer)
    Q_PROPERTY(QString Name MEMBER Name)
public:
    Q_INVOKABLE explicit TfrmLagerortAuswahl(QWidget* owner = nullptr);
    void Laden();

    QTreeWidget* tvLagerorte;
    QCheckBox* cbAlle;
    int Nummer = -1;
    QString Name;

protected:
    void Action_OkExecute() override;

private:
    void ebeneLaden(QTreeWidgetItem* Knoten, int OberNummer);
};

// the edit dialogs, modal; true when ended with OK (the row then holds the
// dialog's values)
bool _Lagerort_Bearbeiten(TLagerortSatz& Satz);
bool _LagerTyp_Bearbeiten(TLagertypSatz& Satz);
bool _LagerKategorie_Bearbeiten(TLagerkategorieSatz& Satz);
