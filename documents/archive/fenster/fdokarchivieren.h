#pragma once
// "Archivierung von Dokumente" (TFDMS_Dok_Archivieren): loose files,
// mails and attachments dropped on the "Import" page land in the archive's
// drop folder; the "Archivierung" page lists them, gives each a document
// class and key words, assigns the chosen ones to the target group of the
// archive window, and files them (each file leaves the drop folder once
// filed). One instance at a time, opened by the archive module.
#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFDMS_Dok_Archivieren : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_Dok_Archivieren(QWidget* owner = nullptr);
    ~TFDMS_Dok_Archivieren() override;

    // the list's sub-items (columns after the caption)
    enum Spalte {
        spName = 0, spKlasseName, spZiel, spGruppeNr, spGruppeText, spVorgang, spKlasseNr, spPfad, spWorte, spMarke
    };

    void _Set_Ziel_Gruppe_Nr(int Nummer);
    void _Set_Vorgang_ID(int Nummer);
    void _Set_Ziel_Gruppe_Text(const QString& Text);
    // the class a new file gets by name (empty: class 1)
    void _Set_Standard_Klasse(const QString& Name) { m_standardKlasse = Name; }

    // the list rebuilt from the drop folder; assignments of files still there stay
    void _Dokumente_Anzeigen();
    QTreeWidgetItem* _Dokument_Hinzufuegen(const QString& Pfad, int Klasse, const QString& Worte, int Vorgang);
    // the class and key words of the editor to the chosen files; asking: "Nein"
    // keeps them unassigned (true), "Abbrechen" gives false
    bool _Indexdaten_Zuweisen(bool Fragen);
    // the chosen files to the target group (not without one)
    void _Zuordnen();
    // every file with a target group filed, after the question
    void _Archivieren();
    bool _Dokument_Archivieren(const QString& Pfad, int Klasse, const QString& Worte, int Vorgang, int Gruppe);
    // dropped files copied, dropped streams written into the drop folder
    void _Dateien_Importieren(const QMimeData* Daten);

    bool Geaendert() const { return m_geaendert; }
    QString Ordner() const;

    QTabWidget* pc_Seiten;
    QTreeWidget* tv_Import;
    QLabel* lbl_GruppenNr;
    QLabel* lbl_Ziel;
    QTreeWidget* LV_Dokumente;
    QComboBox* cb_Klasse;
    QPlainTextEdit* mem_Worte;
    QLabel* lbl_Geaendert;
    QLabel* lbl_Info;
    QPushButton* btn_Zuweisen;
    QPushButton* btn_Zuordnen;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Archivieren;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void importZeigen();
    void auswahlZeigen();
    void geaendertSetzen(bool an);
    int m_gruppe = -1;
    int m_vorgang = -1;
    QString m_gruppenText;
    QString m_standardKlasse;
    bool m_geaendert = false;
    bool m_fuellen = false;
};
