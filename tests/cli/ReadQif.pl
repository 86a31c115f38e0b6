#!/usr/bin/perl
# Reads a QIF file with Finance::QIF and prints one line per record, in UTF-8:
# date|amount|memo|payee|number. The file's encoding ("cp1252" or "UTF-8") is the second argument;
# a field that is not valid in that encoding stops the script.
use strict;
use warnings;
use Encode qw(decode);
use Finance::QIF;

my ($file, $encoding) = @ARGV;
my $qif = Finance::QIF->new(file => $file, autodetect => 1);
binmode(STDOUT, ':encoding(UTF-8)');
while (my $record = $qif->next) {
    next unless $record->{header} && $record->{header} eq 'Type:Bank' && exists $record->{date};
    my @fields = map { my $bytes = $record->{$_} // ''; decode($encoding, $bytes, Encode::FB_CROAK) }
        qw(date transaction memo payee number);
    print join('|', @fields), "\n";
}
