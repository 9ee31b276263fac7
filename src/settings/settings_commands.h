#pragma once
// The commands of the "Save" page that move the whole configuration between
// the windows and settings files: save as, load, make the start-up settings,
// restore the defaults; and the start-up file's two reads at every start.

#include "settings/settings_registry.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quorel {

class Choosers;
class Messages;
struct StationState;

class SettingsCommands : public QObject {
    Q_OBJECT
public:
    static inline const QString kStartupName = QStringLiteral("自動読込表示設定.dp9");
    static inline const QString kProposedName = QStringLiteral("表示全般設定.dp9");
    static inline const QString kFilter =
        QStringLiteral("表示全体設定(*.dp9)|*.dp9|全てのファイル(*.*)|*.*");
    static inline const QString kNothingLoaded = QStringLiteral("読み込み無し");
    static inline const QString kDefaultsRestored = QStringLiteral("初期値に戻した");
    static inline const QString kNameChanged = QStringLiteral(
        "このパソコンの「名前」が変わりました。\n新しい名前を他のパソコンに表示するために\n"
        "「パートナー」ページで次の操作をしてください。\n\n１）「お休み」ボタンを押す\n"
        "２）「メンバーを捜す」ボタンを押す。");
    static inline const QString kColonWarning = QStringLiteral(
        "次の設定は「:」を含んでいます。\n"
        "設定ファイルでは「:」が区切りなので、読み込むと「:」から後ろが消えます。\n\n%1");

    struct Controls {
        QPushButton* Button21; // "保存"
        QPushButton* Button20; // "読込"
        QPushButton* Button66; // "起動時設定にする"
        QPushButton* Button67; // "初期値に戻す"
        QLabel* Label67;       // the file last saved or loaded
        QCheckBox* CheckBox19; // messages enabled
    };
    // What the commands need of the rest of the station.
    struct Hooks {
        std::function<int()> channelIndex;
        std::function<int()> groupNumber;
        std::function<QString()> stationName;
        std::function<void(const QString&)> setStationName;
        // After a load: the record control takes the screen's size and both
        // pictures are drawn again.
        std::function<void()> afterLoad;
        // "Restore defaults" puts the smooth screen back to two persons and
        // draws both pictures again at its end.
        std::function<void()> twoPersonLayout;
        std::function<void()> redrawScreens;
    };
    // What "restore defaults" puts back that no settings key holds: the
    // correction mode, the windows shown, the two-person layout, splitter
    // colours, channel and group, the pre-roll options no file carries.
    struct DefaultsControls {
        QWidget* mainWindow;
        QList<QWidget*> otherWindows;      // every window but the main one
        QWidget* wordProcessorStopMonitor; // TForm8
        QCheckBox* CheckBox85;             // correction mode
        QCheckBox* informationCheckBox6;   // TForm15: continuous sending to the partner
        QPushButton* Button14;             // "Snd"
        QPlainTextEdit* RichEdit2;         // the word-processor screen
        QWidget* Panel6;                   // the screen part
        QComboBox* ComboBox1;              // the group
        QCheckBox* CheckBox21;
        QList<QCheckBox*> prerollOn;  // TForm11 options that restore checked
        QList<QCheckBox*> prerollOff; // and unchecked
        QRadioButton* prerollRadioButton1;
    };

    SettingsCommands(const Controls& c, settings::SettingsRegistry& registry, StationState& state,
                     Messages& messages, Choosers& choosers, QObject* parent = nullptr);
    Hooks& hooks() { return hooks_; }
    // Given once every window exists; until then only the keys are restored.
    void setDefaultsControls(const DefaultsControls& d) { defaults_ = d; }

    // The in-memory list every command clears, fills and uses.
    QStringList SettingsLines;

    // The start-up settings file to read: the user's, else one beside the
    // executable of an installed station.
    QString StartupSettingsFile() const;

    void SaveSettingsAs();      // Button21
    void LoadSettingsFrom();    // Button20
    void SaveStartupSettings(); // Button66
    void LoadStartupSettings(); // the start-up timer
    void ReadStartupHostName(); // creation of the main window, "Read in IP again"
    void RestoreDefaults();     // Button67

    // Loads a named file as "読込" does, without the dialog.
    void loadFile(const QString& path);
    // Saves as "保存" does, without the dialog; false when the write failed.
    bool saveFile(const QString& path);

private:
    void appendChannelAndGroup();
    void appendStationName();
    bool store(const QString& path);
    // Reads a file into SettingsLines; false (and the error shown when
    // `report`) when it cannot be read.
    bool read(const QString& path, bool report);
    void warnAboutColons(const QList<int>& keys);
    void beforeDefaults();
    void afterDefaults();

    Controls c_;
    settings::SettingsRegistry& registry_;
    StationState& state_;
    Messages& messages_;
    Choosers& choosers_;
    Hooks hooks_;
    std::optional<DefaultsControls> defaults_;
    QList<int> withColon_;
};

} // namespace quorel
