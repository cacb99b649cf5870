#pragma once
// TskDiagram, the script type "diagram": a horizontal bar chart of the "name=value" lines of a
// data file beside the program, one TPoloska (a band) for each line, stacked from the top and
// scaled against one common maximum.

#include <QColor>
#include <QFont>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/diagram_data.h"

namespace remont::ui {

// A font with its colour, one object shared by a diagram and all its bands.
struct TBandFont {
  QFont font = QFont(QStringLiteral("Verdana"));
  QColor colour = Qt::white;
};

class TPoloska : public QWidget {
  Q_OBJECT

 public:
  explicit TPoloska(QWidget* parent = nullptr);

  double Scale = 0;
  double Value = 0;
  core::TBarRect TextRect, BarRect, StripRect;
  QString Caption = QStringLiteral("TPoloska");
  // The diagram's fonts, shared with it and every other band.
  std::shared_ptr<TBandFont> CaptionFont = std::make_shared<TBandFont>();
  std::shared_ptr<TBandFont> NumberFont = std::make_shared<TBandFont>();
  QColor BarColor = QColor(255, 0, 0);
  QColor StripColor = QColor(192, 192, 192);
  QColor FieldColor = QColor(128, 128, 128);
  int StripHeight = 2;
  int Margin = 2;
  double MaxValue = 100.0;

  // Computes the rectangles for the band's size.
  void LayoutBar(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

class TskDiagram : public QWidget {
  Q_OBJECT

 public:
  explicit TskDiagram(QWidget* parent = nullptr);

  int LineHeight = 20;
  double MaxValue = 0;
  std::vector<TPoloska*> Bars;
  std::shared_ptr<TBandFont> CaptionFont = std::make_shared<TBandFont>();
  std::shared_ptr<TBandFont> NumberFont = std::make_shared<TBandFont>();
  QColor FieldColor = QColor(128, 128, 128);
  QColor BarColor = QColor(255, 0, 0);
  QColor StripColor = QColor(192, 192, 192);
  int StripHeight = 2;
  int Margin = 2;

  // Reads the data file (a book name beside the program, relative to its folder; one packed into
  // the archive is read from there) and makes a band for each line. A file the book lacks, or a
  // name outside the book: "Не найден файл " + name, and the diagram stays empty.
  void LoadDiagram(const std::string& name);
  // Every band (existing ones too) takes the height n; the diagram keeps its own.
  void SetLineHeight(int n);
  // Raises the common maximum to x when x is not below it; bands take it at their next layout.
  void RaiseMaximum(double x);
  void AddBar(const std::string& name, double value);
  // Applies a font value to the captions (or the numbers) of the diagram and every band.
  void SetCaptionFont(const std::string& value);
  void SetNumberFont(const std::string& value);

 private:
  void ClearBars();
};

struct TObjectType;
// The script type "diagram": 300 x 200.
extern const TObjectType kDiagramType;

}  // namespace remont::ui
