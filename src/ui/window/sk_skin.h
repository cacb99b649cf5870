#pragma once
// Skins. A skin file is a Qt style sheet on disk; a skin object is a name that widgets carry in
// their property "skin", which the sheet selects with [skin="Name"] (see docs/skins.md).
//
// TSkThemeLink holds one loaded skin file. TSkSkin is the skin cache of one script: it loads each
// skin file (told apart by its file name, without regard to case) once.

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

namespace remont::ui {

// One skin file, read when the link is made. Relative url(...) references in the sheet are taken
// relative to the skin file's folder. A file that cannot be read shows the message
// "Не найден файл \r\n" + path and leaves the link with an empty sheet.
class TSkThemeLink : public QObject {
  Q_OBJECT

 public:
  // path: full book-form path of the skin file. owner (may be null) deletes the link.
  TSkThemeLink(const std::string& path, QObject* owner);

  const std::string& ThemeFile() const { return themeFile_; }
  const QString& StyleSheet() const { return styleSheet_; }

  // Turns the bytes of a skin file (UTF-8, else cp1251) into the sheet that widgets take, with
  // relative url(...) references resolved against folder (book form, ending with "\").
  static QString SheetFromBytes(const std::string& bytes, const std::string& folder);

 private:
  std::string themeFile_;
  QString styleSheet_;
};

// The skin cache of one script. The links it makes belong to the owner given at construction
// (the script's window), so they live as long as the window that shows them.
class TSkSkin {
 public:
  explicit TSkSkin(QObject* owner);

  // Registers the skin file at path (full book-form path). False when path is empty or a file of
  // the same name (ignoring folder and case) is already registered; true when it was registered
  // by this call (even when the file could not be read: its link then has an empty sheet).
  bool AddSkin(const std::string& path);

  // The link of the first registered file whose name equals the file name of path (ignoring
  // case); nullptr when there is none.
  TSkThemeLink* FindSkin(const std::string& path) const;

  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct TEntry {
    std::string fileName;
    QPointer<TSkThemeLink> link;
  };
  QPointer<QObject> owner_;
  std::vector<TEntry> entries_;
};

}  // namespace remont::ui
