// The tests sit on the top floor, above the tools.
