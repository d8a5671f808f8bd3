#include "charge_cpu.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

TChargeCpu::TChargeCpu(int processus) {
  const pid_t parent = ::getpid();
  for (int i = 0; i < processus; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(0);
      volatile unsigned long n = 0;
      for (;;) n = n + 1;
    }
    if (pid > 0) enfants_.push_back(pid);
  }
}

TChargeCpu::~TChargeCpu() {
  for (const pid_t pid : enfants_) ::kill(pid, SIGKILL);
  for (const pid_t pid : enfants_) {
    int statut;
    ::waitpid(pid, &statut, 0);
  }
}
