#pragma once
// "Vorgang anlegen / bearbeiten" (TFDMS_Vorgang_Edit): a case's status,
// date, types, responsible user, customer or supplier, texts, and the files
// dropped onto it or placed in its work folder, filed into the case's
// archive group when it is saved.
#include <QList>

#include "documents/cases/daten/vorgaenge.h"
#include "core/forms/satzfenster.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QMimeData;

class TFDMS_Vorgang_Edit : public TFSatzfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_Vorgang_Edit(QWidget* owner = nullptr);

    // the case worked on (0 or below: a new one is made when loading)
    int VorgangId = 0;

    // the case of VorgangId (a new one made first) and the files of its work folder
    void _Vorgang_Laden();
    // saves the case and files its files; false keeps the window open
    bool _Vorgang_Speichern();
    void _Arbeitsverzeichnis_Einlesen();
    // a file taken into the list (a known path only clears its mark)
    void _Datei_Aufnehmen(const QString& Pfad, bool ImArbeitsverzeichnis, const QString& Effekt);
    // files or named streams dropped or pasted onto the list
    void _Ablegen(const QMimeData* Daten, bool Verschieben);
    void _Eingangstyp_Setzen(const QString& Text);
    void _Typ_Setzen(const QString& Text);
    const QList<TVorgangDatei>& Dateien() const { return m_dateien; }
    QString Arbeitsverzeichnis() const { return m_arbeit; }

    QLineEdit* ed_VorgangID;
    QLineEdit* ed_DMSGruppe;
    QComboBox* cb_Status;
    QDateTimeEdit* dt_Termin;
    QCheckBox* cbx_Erledigt;
    QCheckBox* cbx_Geloescht;
    QComboBox* cb_TypErfassung;
    QComboBox* cb_Typ;
    QComboBox* cb_Zustaendig;
    QLineEdit* ed_KundenNr;
    QLabel* lbl_KundeSuchname;
    QLineEdit* ed_LieferNr;
    QLabel* lbl_LieferantSuchname;
    QLineEdit* ed_KurzText;
    QPlainTextEdit* mem_Info;
    QPlainTextEdit* mem_Bemerkung;
    QTreeWidget* tv_Dateien;
    QComboBox* cb_DokKlasse;
    QLabel* lbl_Arbeitsverzeichnis;
    // btn_Speichern, btn_Schliessen: the base's members, own buttons of the window's row

protected:
    // the stored case of the key into the fields
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    // "Schließen" always dropped the edits without asking
    bool closeQuery() override;
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    // the case's fields shown, and as the fields show them
    void zeigen();
    TVorgangDaten ausFeldern() const;
    void listeZeigen();
    void namenUebernehmen();
    static void auswahl(QComboBox* cb, int Nummer);
    static int nummer(const QComboBox* cb);

    TDMS_Vorgaenge* m_dienst;
    TVorgangDaten m_vorgang;
    // the case as its fields showed it when read or saved
    TVorgangDaten m_gezeigt;
    QList<TVorgangDatei> m_dateien;
    QString m_arbeit;
    bool m_gelesen = false;
};

// Shows the case editor modally; 0 or below creates a new case. The case
// number worked on (also when the user closed without saving).
int _DMS_Vorgang_Bearbeiten(int VorgangId);
