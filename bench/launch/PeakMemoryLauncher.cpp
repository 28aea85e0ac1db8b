// Starts a command as the child of this small process, waits for it, and writes the child's peak
// resident memory (KiB, as the kernel counts it) as one line to the file descriptor FD; exits as
// the child did. A process started straight from the benchmark would be charged the benchmark's
// own memory: until a child loads its program it shares its parent's pages, and the kernel keeps
// that peak across the load. This process is small, so what it hands on is small.
//
//   veltrane_bench_launch FD PROGRAM [ARGS...]
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s FD PROGRAM [ARGS...]\n", argv[0]);
    return 127;
  }
  const int fd = atoi(argv[1]);
  fcntl(fd, F_SETFD, FD_CLOEXEC);  // the child does not get it
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 127;
  dprintf(fd, "%ld\n", usage.ru_maxrss);
  close(fd);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
