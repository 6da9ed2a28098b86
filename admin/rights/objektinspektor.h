#pragma once
// The page "Objektinspektor" of the rights window: the administrator holds
// Ctrl and points at a component of any open form; the page recognises it
// (QApplication::widgetAt under the mouse, every 300 ms), shows a hint about
// it, lists the whole form as a tree (TqvAppGuardComponentList) and loads the
// component's rights per group. Each group row has three boxes that act as
// one choice — "Sichtbar" (no right), "Deaktiviert" (1), "Nicht sichtbar"
// (2) — and every change is stored at once in its own transaction. Menu
// items are caught while the page holds their form: a click on a taken item
// selects it and then asks whether its own function is to run. Stored rights
// of components the form no longer has are listed under "Ungültige Objekte".
// Rights of the components of an embedded form are stored under that form's
// class.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "admin/rights/rechteverwaltung.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TFAppGuardEinstellung;
class TqvAppGuardComponentItem;
class TqvAppGuardComponentList;
namespace mv::vcl {
class Form;
}

// the chosen component and the form it belongs to, shown in the labels of
// the page
class TAppGuardDataRechte : public QObject {
    Q_OBJECT
public:
    explicit TAppGuardDataRechte(QObject* owner, QLabel* name, QLabel* klasse, QLabel* formName, QLabel* formKlasse,
                                 QWidget* rechte, QWidget* keinObjekt, QLabel* nichtAenderbar);

    QString Komponente() const { return m_komponente; }
    QString KomponentenKlasse() const { return m_klasse; }
    QString Formular() const { return m_formular; }
    QString FormularKlasse() const { return m_formularKlasse; }
    QString Vorherige_Komponente() const { return m_vorherKomponente; }
    QString Vorheriges_Formular() const { return m_vorherFormular; }
    // the names keep the previous value of component and form
    void SetKomponente(const QString& n);
    void SetKomponentenKlasse(const QString& n);
    void SetFormular(const QString& n);
    void SetFormularKlasse(const QString& n);

    bool IsObjectSelected() const { return m_gewaehlt; }
    void SetIsObjectSelected(bool an);
    bool CanChangeByAppGuard() const { return m_aenderbar; }
    void SetCanChangeByAppGuard(bool an);
    // while set, changes of the boxes are not stored
    bool LoadData = true;

private:
    QLabel *m_lName, *m_lKlasse, *m_lFormName, *m_lFormKlasse, *m_lNichtAenderbar;
    QWidget *m_rechte, *m_keinObjekt;
    QString m_komponente, m_klasse, m_formular, m_formularKlasse, m_vorherKomponente, m_vorherFormular;
    bool m_gewaehlt = false;
    bool m_aenderbar = true;
};

class TAppGuardObjektinspektor : public QWidget {
    Q_OBJECT
public:
    explicit TAppGuardObjektinspektor(TFAppGuardEinstellung* fenster);
    ~TAppGuardObjektinspektor() override;

    // one group row of "Rechtevergabe für gewähltes Objekt"
    struct TGruppenzeile {
        int gruppen_nummer = 0;
        QString gruppen_name;
        int formular_nr = -1;
        QString komponenten_name;
        bool recht_visible = true;
        bool recht_disabled = false;
        bool recht_hidden = false;
    };
    enum TRechtSpalte { Sichtbar = 0, Deaktiviert = 1, NichtSichtbar = 2 };

    // --- what the page shows ----------------------------------------------------------
    TAppGuardDataRechte* DataRechte;
    TqvAppGuardComponentList* qvKomponentenlisteAdmin;
    QPointer<mv::vcl::Form> Zielformular;
    QList<TGruppenzeile> MemTbl_Rechte;
    QList<TAppGuardObjektRecht> MemTbl_ObjektRechte;
    // invalid objects: component names, all with status "Ungültig"
    QStringList MemTbl_Objekte;

    QTreeWidget* fcTreeView_Struktur;
    QTableWidget* grdRechteVergabe;
    QTableWidget* grdUngueltig;
    QListWidget* lbDeaktiviert;
    QListWidget* lbNichtSichtbar;
    QButtonGroup* rgModus;
    QCheckBox* AdvOfficeCBox_SysAdminModus;
    QPushButton* AdvGlowBtn_MarkiereElternObjekt;
    QPushButton* AdvGlowBtn_AktualisiereStruktur;
    QLabel* lblHinweis;  // the hint window
    QTimer* Timer_OnIdle;

    // where the mouse is and which keys are down (tests may set them)
    std::function<QPoint()> Mausposition;
    std::function<Qt::KeyboardModifiers()> Tasten;

    // --- steps ----------------------------------------------------------------------
    // one tick of the picking timer
    void Timer_OnIdleTimer();
    // picks the control (steps of a tick after the control under the mouse
    // was found); true when it was found in the structure
    bool _Objekt_Waehlen(QWidget* Control, const QPoint& Maus);
    // the form's components, stored rights, tree, invalid objects, menus
    void _Zielformular_Setzen(mv::vcl::Form* Form);
    // "Objektstruktur neu einlesen"
    void AdvGlowBtn_AktualisiereStrukturClick();
    // "Eltern-Objekt auswählen"
    void AdvGlowBtn_MarkiereElternObjektClick();
    // one row per group (nothing stored while they are built)
    void _Gruppenzeilen_Aufbauen();
    // a box of a group row set or cleared by the user
    void _Recht_Setzen(int Zeile, TRechtSpalte Spalte, bool An);
    // the node of the entry becomes the selected node
    void _Eintrag_Waehlen(TqvAppGuardComponentItem* Eintrag);
    // the menu items taken over from the target form
    void _Menues_Uebernehmen();
    void _Menues_Freigeben();
    int Uebernommene_Menuepunkte() const { return int(m_menuepunkte.size()); }
    // a click on a taken-over menu item
    void _Menuepunkt_Geklickt(QAction* Eintrag);
    // the entry shown at a tree node
    TqvAppGuardComponentItem* Eintrag_Von(QTreeWidgetItem* Knoten) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void strukturAufbauen();
    void objektrechteLaden();
    void ungueltigeErmitteln();
    void knotenGewaehlt();
    void gruppenzeilenLaden();
    void zeilenZeigen();
    void gruppenlistenFuellen();
    void hinweisZeigen(const QString& text, const QColor& farbe, const QPoint& maus);
    bool darfRechte(QObject* k) const;
    void sichtbarMachen(QObject* k);
    QString schluessel(const QAction* a) const;

    TFAppGuardEinstellung* m_fenster;
    QLabel* m_lNichtAenderbar;
    QString m_letzterHinweis;
    QHash<QString, QPointer<QAction>> m_menuepunkte;
    QList<QPointer<QWidget>> m_menues;
    bool m_zeilenSetzen = false;
};

inline const QString AppGuard_Ungueltig = QStringLiteral("Ungültig");
