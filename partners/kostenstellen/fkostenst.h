#pragma once
// TFKostenst ("Kostenstellen"): one cost centre at a time with its linked
// articles and alternatives, all in the form's own transaction, each save
// committed retaining. The search field takes a number ("Aktualisieren"
// loads it, an unknown one may be created), the navigation buttons walk
// the numbers (cost centre 0 included), "Löschen" refuses a cost centre in
// use and otherwise removes it with what belongs to it. The record stands
// on the record base as the window's own: its queries run in the base's
// transaction (ta_Form), its pages are the base's detail pages (pc_Seiten);
// a save tells the cost-centre lists (notice of KOSTENST).
#include "core/forms/satzfenster.h"
#include "partners/kostenstellen/kostenstellendienst.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TqvFormData;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBMemo;
}

class TFKostenst : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    Q_INVOKABLE explicit TFKostenst(QWidget* owner = nullptr);
    ~TFKostenst() override;

    // loads the cost centre; false when it does not exist
    bool _Laden(int KostenStNr);
    // the search field's number: load it, or ask to create it
    void Aktualisieren();
    // "Neu": asks the new number (dialog), then creates it
    void Neu();
    // creates and saves a cost centre with that number and shows it
    bool _Neu_Anlegen(int KostenStNr);
    // posts the record, the linked articles and the alternatives, each kept
    // by a commit retaining; false (reported) on an error, the edit stays
    bool _Speichern();
    void Loeschen();
    // 0 first, 1 previous, 2 next, 3 last
    void Blaettern(int Richtung);
    void Liste_F8();

    // links the article (nummer 0) or changes the current link's article;
    // an article linked already is refused with the information
    bool Artikel_Zuordnen(const QString& ArtikelNr, bool Aendern);
    void Artikel_Hinzufuegen();
    void Artikel_Aendern();
    void Artikel_Loeschen();
    // a new alternative (the cost centre picked from the list) / the current
    // one deleted without asking
    bool Alternative_Hinzufuegen(int AlternativNr);
    void Alternative_Loeschen();
    // "Bearbeiten": the current alternative becomes the cost centre picked
    // from the list; false when nothing changed
    bool Alternative_Aendern(int AlternativNr);
    // "Aktualisieren" of the alternatives: saved, read again, the row kept
    void Alternativen_Aktualisieren();

    // "Personalzuordnung": the employee assignment (by name) for this cost
    // centre, modal
    void Personalzuordnung();
    // "Kalender": saved, then the cost-centre calendar (by name) on this
    // cost centre
    void Kalender();
    // "Text im Editor bearbeiten": the operation text in the text editor
    void Text_Bearbeiten();
    // the picture KSTBILD: from a file (its bytes), from the clipboard, removed;
    // false when nothing was stored
    bool Bild_Aus_Datei(const QString& Datei);
    bool Bild_Aus_Zwischenablage();
    bool Bild_Entfernen();

    int kostenStNr() const;
    const kostenstellen::Navigation& navigation() const { return m_navigation; }

    QLineEdit* ed_Suche;
    QPushButton* btn_ListeF8;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Erster;
    QPushButton* btn_Vorheriger;
    QPushButton* btn_Naechster;
    QPushButton* btn_Letzter;
    QPushButton* btn_Neu;
    QPushButton* btn_Kostenstellenauswahl;
    QPushButton* btn_Personalzuordnung;
    QPushButton* btn_Kalender;
    QPushButton* btn_TextEditor;
    QPushButton* btn_BildDatei;
    QPushButton* btn_BildZwischenablage;
    QPushButton* btn_BildEntfernen;
    QLabel* img_Bild;
    QPushButton* btn_AlternativeBearbeiten;
    QPushButton* btn_AlternativenAktualisieren;
    QWidget* pnl_Daten;
    mv::vcl::DBMemo* dbm_ArbgangText;
    // the base's detail pages, named as the window's
    QTabWidget* const& pc_Seiten = pc_Details;
    mv::comp::TwowDBGrid* grd_Artikel;
    QPushButton* btn_ArtikelHinzufuegen;
    QPushButton* btn_ArtikelAendern;
    QPushButton* btn_ArtikelLoeschen;
    mv::comp::TwowDBGrid* grd_Alternativen;
    QPushButton* btn_AlternativeNeu;
    QPushButton* btn_AlternativeLoeschen;
    // the base's transaction: every step of the window ends it retaining
    mv::db::Transaction* const& ta_Form = ta_Satz;
    mv::db::Query* qry_Kostenst;
    mv::db::Query* qry_Artikel;
    mv::db::Query* qry_Alternativen;
    mv::db::DataSource* ds_Kostenst;
    mv::db::DataSource* ds_Artikel;
    mv::db::DataSource* ds_Alternativen;
    TqvFormData* qvFormData_ESB;

protected:
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    void doShow() override;
    // closing saves what was entered, without asking; a save that failed was
    // reported and its edit is dropped
    bool closeQuery() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void schliessen();
    // nothing shown: the queries closed, the base told
    void leeren();
    void anzeigen();
    void detailsLaden();
    // the picture as stored: empty bytes clear it; shows it
    bool bildSpeichern(const QByteArray& Bild);
    void bildZeigen();
    // a window of another part created by name, owned by this form; nullptr
    // after telling the user the window is missing
    mv::vcl::Form* fensterNachName(const QString& Klasse);
    kostenstellen::Navigation m_navigation;
    // the key handed was taken (at the first show)
    bool m_schluesselGenommen = false;
};
