#include "platform/restart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include "platform/single_instance.h"

namespace remont::platform {
namespace {
bool gRequested = false;
QString gProgramFile;  // taken at the request: the application object may be gone at the finish
QStringList gArguments;
}  // namespace

bool RequestRestart() {
  if (QCoreApplication::instance() == nullptr) return false;
  const QString program = QCoreApplication::applicationFilePath();
  if (program.isEmpty() || !QFileInfo(program).isExecutable()) return false;
  gProgramFile = program;
  gRequested = true;
  QCoreApplication::exit(0);
  return true;
}

bool RestartRequested() { return gRequested; }

void SetRestartArguments(const QStringList& arguments) { gArguments = arguments; }

bool FinishRestart() {
  if (!gRequested) return true;
  gRequested = false;
  // The new copy must find the guard free, or it would end at once as a second copy.
  ReleaseSingleInstance();
  if (QProcess::startDetached(gProgramFile, gArguments)) return true;
  ReacquireSingleInstance();
  return false;
}

}  // namespace remont::platform
