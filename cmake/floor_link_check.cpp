// The program of a floor's link check (cmake/Floors.cmake): it links when the floor needs
// nothing of the floors above it. It is never run.
int main() {
  return 0;
}
