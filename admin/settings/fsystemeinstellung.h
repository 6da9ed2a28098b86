#pragma once
// TFSystemEinstellung ("Systemeinstellungen"): the window in which an
// administrator keeps the system-wide settings: the settings record SYSTEM,
// the named parameters, the standard header and footer texts of the
// documents, and, on pages embedded the first time they are shown, the small
// settings tables. A tree on the left chooses the page; the administration
// pages are offered only in administrator mode.
//
// "Speichern" posts and commits the record, writes the parameters (the store
// rewrites only values that differ) and has every embedded page save its
// changes. Closing saves the record and the parameters (not the pages), has
// the pages close themselves and the core read the settings again. A save
// the database refuses is reported; the record keeps its changes for the
// next save and nothing is written to the parameters.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "admin/settings/seitenbau.h"
#include "core/forms/quorform_mv.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBComboBox;
class DBEdit;
class Form;
}

class TFSystemEinstellung : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSystemEinstellung(QWidget* owner = nullptr);
    ~TFSystemEinstellung() override;

    // --- the frame ----------------------------------------------------------------
    // the save; with reopen the data are opened again afterwards. False
    // (reported) when the record could not be posted or committed: then
    // nothing is written to the parameters.
    bool Speichern(bool Wiederoeffnen);
    // "Speichern": the save with reopen, then every embedded page's save
    void btn_DatenSpeichernClick();
    // shows the page of a name (as the tree's nodes carry them)
    void Seite_Zeigen(const QString& Seite);
    QWidget* Seite(const QString& Name) const { return m_seiten.value(Name); }
    // the tree node of a text (first found), nullptr when the tree has none
    QTreeWidgetItem* Knoten(const QString& Text) const;
    // the standard text of a document kind: "Ändern" picks a text (Entfernen
    // false), "Löschen" clears the kind's standard (Entfernen true)
    void Do_TextbausteinSetzen(int Belegart, int Textart, bool Entfernen);
    // the parameters the save writes, in order
    const QList<TParameterFeld>& Parameter() const { return m_parameter; }

    // --- embedded pages ---------------------------------------------------------------
    struct TEingebettet {
        QString Klasse;
        QString Seite;
        QWidget* Container = nullptr;
        QPointer<mv::vcl::Form> Formular;
    };
    const QList<TEingebettet>& Eingebettete() const { return m_eingebettet; }
    // the embedded page form of the class, nullptr until its page was shown
    mv::vcl::Form* Eingebettete_Seite(const QString& Klasse) const;

    // --- components --------------------------------------------------------------------
    QTreeWidget* fcTV_Menue;
    mv::comp::TInfoPanel* ip_Seitentitel;
    QStackedWidget* AdvOfficePager1;
    QPushButton* btnClose;
    QPushButton* btn_DatenSpeichern;
    mv::db::Transaction* IBTransView;
    mv::db::Query* IBDS_System;
    mv::db::DataSource* ds_System;
    mv::db::Query* IBQry_Look_Waehrung;
    mv::db::Query* IBQry_Look_Land;
    mv::db::Query* IBQry_Look_Sprache;
    mv::db::Query* IBQry_Look_UstSatz;
    mv::db::Query* IBQry_Look_Warengruppe;
    mv::db::Query* IBQTextbausteine;
    // the order-text list (Einkauf)
    QListWidget* LV_BestellText;
    QPushButton* AdvGlowBtn_FertigungszeitEinstellen;
    mv::vcl::DBEdit* ed_VorkalkFzeitEinheit;
    // the standard texts: [kind][0 header, 1 footer]
    QTextEdit* re_Standardtext[7][2] = {};

    // converts the single times of pre-calculation into the other unit
    void Fertigungszeit_Umstellen();

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    // pages (systemeinstellung_seiten*.cpp)
    void seitenAufbauen();
    void seitenStammdaten();
    void seitenVerkauf();
    void seitenEinkaufFertigung();
    void seitenLagerUndMehr();
    void seitenTexte();
    void seitenAdministration();
    QWidget* neueSeite(const QString& Name);
    QWidget* container(const QString& Seite, const QString& Klasse, QWidget* Eltern = nullptr);

    bool datenOeffnen();
    void baumAufbauen();
    void eingebettetZeigen(int Index);
    void bestelltextLaden();
    void bestelltextGeaendert();
    void bestelltextVerschieben(int Richtung);
    void zeiteinheitKnopf();
    void textbausteineZeigen();
    void fibuExportGeaendert();
    void systemBearbeiten();

    QHash<QString, QWidget*> m_seiten;
    QList<TEingebettet> m_eingebettet;
    QList<TParameterFeld> m_parameter;
    std::function<void()> m_fibuAnzeigen;
    bool m_bestelltextLaden = false;
};
