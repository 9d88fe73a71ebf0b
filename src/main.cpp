/*
 * Passes the command line to app::run, whose result becomes the exit status.
 */
#include "app/start.h"

int main(int argc, char** argv)
{
    return app::run(argc, argv);
}
