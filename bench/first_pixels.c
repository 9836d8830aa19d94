/* first_pixels: how long a program takes from its start until its first window is painted
 * on the X server, watched from outside, with no help from the program.
 *   first_pixels [-c CPU] [-t SECONDS] PROGRAM [ARG ...]
 * It paints the root window a colour no program here paints (so that a window not yet painted
 * shows it: X leaves a new window's pixels as they were until the program draws), forks the
 * program (pinned to CPU with -c) and polls the X server with XGetImage until three pixels of
 * the program's first new viewable top-level window (a corner, the middle, near the far
 * corner) are no longer that colour. It prints the seconds from the fork to then, and the
 * window's size, ends the program (SIGTERM, then SIGKILL) and exits 0; 1 when no window was
 * painted within SECONDS (default 20) or the program ended first; 2 on a wrong use.
 * Needs DISPLAY; best on an X server of its own with no window manager (bench/lab_first_paint.sh). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The background: in no theme, picture or text colour of the programs measured. */
static const unsigned long kBackground = 0x13579b;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Whether window is among the n windows of known. */
static int Known(const Window* known, unsigned n, Window window) {
  for (unsigned i = 0; i < n; i++)
    if (known[i] == window) return 1;
  return 0;
}

/* The colour of the screen at (x, y), or kBackground when it cannot be read. */
static unsigned long ScreenPixel(Display* display, Window root, int x, int y) {
  XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) return kBackground;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

/* Ignores the errors of windows that went away between the query and the look at them. */
static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* The first new top-level window that is viewable and larger than a few pixels, if any. */
static int NewWindow(Display* display, Window root, const Window* before, unsigned nBefore, Window* found) {
  Window rootReturn, parent, *children = NULL;
  unsigned n = 0;
  int result = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !result; i++) {
    XWindowAttributes a;
    if (Known(before, nBefore, children[i]) || !XGetWindowAttributes(display, children[i], &a)) continue;
    if (a.map_state == IsViewable && a.width > 16 && a.height > 16) {
      *found = children[i];
      result = 1;
    }
  }
  if (children != NULL) XFree(children);
  return result;
}

static void End(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 200; i++) {
    if (waitpid(child, NULL, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, NULL, 0);
}

int main(int argc, char** argv) {
  int cpu = -1;
  double limit = 20;
  int option;
  while ((option = getopt(argc, argv, "+c:t:")) != -1) {
    if (option == 'c')
      cpu = atoi(optarg);
    else if (option == 't')
      limit = atof(optarg);
    else
      return 2;
  }
  if (optind >= argc) {
    fputs("usage: first_pixels [-c CPU] [-t SECONDS] PROGRAM [ARG ...]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fputs("first_pixels: cannot open the display\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(display);
  XSetWindowBackground(display, root, kBackground);
  XClearWindow(display, root);
  Window rootReturn, parent, *before = NULL;
  unsigned nBefore = 0;
  XQueryTree(display, root, &rootReturn, &parent, &before, &nBefore);
  XSync(display, False);

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    perror("first_pixels: fork");
    return 2;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    if (cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(cpu, &set);
      if (sched_setaffinity(0, sizeof set, &set) != 0) perror("first_pixels: sched_setaffinity");
    }
    execvp(argv[optind], argv + optind);
    fprintf(stderr, "first_pixels: cannot start %s: %s\n", argv[optind], strerror(errno));
    _exit(127);
  }

  int status = 1;
  Window shown = 0;
  XWindowAttributes window;
  int haveWindow = 0;
  while (Now() - start < limit) {
    if (waitpid(child, NULL, WNOHANG) == child) {
      fputs("first_pixels: the program ended before its window was painted\n", stderr);
      return 1;
    }
    if (!haveWindow) haveWindow = NewWindow(display, root, before, nBefore, &shown);
    /* Its place and size as they are now: a program may move or resize it once shown. */
    if (haveWindow && XGetWindowAttributes(display, shown, &window)) {
      const int xs[3] = {window.x + 1, window.x + window.width / 2, window.x + window.width - 4};
      const int ys[3] = {window.y + 1, window.y + window.height / 2, window.y + window.height - 4};
      int painted = 0;
      for (int i = 0; i < 3; i++) painted += ScreenPixel(display, root, xs[i], ys[i]) != kBackground;
      if (painted == 3) {
        printf("%.4f %dx%d\n", Now() - start, window.width, window.height);
        status = 0;
        break;
      }
    }
    usleep(200);
  }
  if (status != 0) fprintf(stderr, "first_pixels: no painted window within %g s\n", limit);
  fflush(stdout);
  End(child);
  if (before != NULL) XFree(before);
  XCloseDisplay(display);
  return status;
}
